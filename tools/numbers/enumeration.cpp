// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/enumeration.h"

#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "engine/lamps.h"
#include "engine/outcome.h"
#include "engine/reel_strip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ruftaslot::numbers {

namespace {

void add(Distribution& d, std::int32_t win, const engine::LineWins& lines, std::uint64_t weight) {
    d.arrangements += weight;
    const auto coins = static_cast<std::uint64_t>(win);
    d.hits += win > 0 ? weight : 0;
    d.won += coins * weight;
    d.wonSquared += coins * coins * weight;
    const auto at = static_cast<std::size_t>(win);
    if (at >= d.wins.size()) {
        d.wins.resize(at + 1);
    }
    d.wins[at] += weight;
    for (int l = 0; l < lines.count; ++l) {
        const engine::LineWin& line = lines.lines[static_cast<std::size_t>(l)];
        const auto c = static_cast<std::size_t>(winClassOf(line));
        d.classLines[c] += weight;
        d.classCoins[c] += static_cast<std::uint64_t>(line.amount) * weight;
    }
}

// What the evaluators can see of reel 2, 3 or 4 at a stop beside reel 1's: on
// each line, whether it shows reel 1's symbol (on reel 4, or the Wild) and, on
// reel 4, whether it shows the Double. Stops alike in this pay alike.
std::uint32_t lineClass(int reel, int stop, int stop1) {
    std::uint32_t key = 0;
    for (int offset = 0; offset < 3; ++offset) {
        const engine::Symbol one = engine::cellSymbol(1, stop1 - offset);
        const engine::Symbol shown = engine::cellSymbol(reel, stop - offset);
        const bool same = shown == one || (reel == 4 && shown == engine::Symbol::Wild);
        const bool doubles = reel == 4 && stop - offset == engine::kDoubleValue;
        key |= (same ? 1U : 0U) << (2 * offset) | (doubles ? 2U : 0U) << (2 * offset);
    }
    return key;
}

// A reel's stops by their class beside reel 1's stop: one stop standing for each
// class, and how many stops the class holds.
struct ClassOfStops {
    int stop;
    std::uint64_t stops;
};
std::vector<ClassOfStops> classesOfReel(int reel, int stop1) {
    std::vector<ClassOfStops> classes;
    std::vector<std::uint32_t> keys;
    for (int stop = 0; stop < engine::kStops; ++stop) {
        const std::uint32_t key = lineClass(reel, stop, stop1);
        const auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) {
            keys.push_back(key);
            classes.push_back({stop, 1});
        } else {
            ++classes[static_cast<std::size_t>(at - keys.begin())].stops;
        }
    }
    return classes;
}

} // namespace

double Distribution::winStandardDeviation() const {
    if (arrangements == 0) {
        return 0.0;
    }
    const auto n = static_cast<long double>(arrangements);
    const long double mean = static_cast<long double>(won) / n;
    return static_cast<double>(std::sqrt(
        std::max<long double>(static_cast<long double>(wonSquared) / n - mean * mean, 0)));
}

Enumeration enumerateBet(int bet) {
    Enumeration result;
    result.bet = bet;
    result.limit = engine::acceptanceLimit(bet);
    engine::GameState state;
    state.Bet = bet;
    engine::Lamps lamps(state);
    engine::LineWins lines;
    // Every arrangement of a class pays alike, so one of each is evaluated and
    // counted as many times as its class has arrangements.
    for (int s1 = 0; s1 < engine::kStops; ++s1) {
        if (engine::refusedByReelOne(s1)) {
            continue;
        }
        const std::vector<ClassOfStops> reel2 = classesOfReel(2, s1);
        const std::vector<ClassOfStops> reel3 = classesOfReel(3, s1);
        const std::vector<ClassOfStops> reel4 = classesOfReel(4, s1);
        for (const ClassOfStops& c2 : reel2) {
            for (const ClassOfStops& c3 : reel3) {
                for (const ClassOfStops& c4 : reel4) {
                    state.ReelStop1 = static_cast<std::int16_t>(s1);
                    state.ReelStop2 = static_cast<std::int16_t>(c2.stop);
                    state.ReelStop3 = static_cast<std::int16_t>(c3.stop);
                    state.ReelStop4 = static_cast<std::int16_t>(c4.stop);
                    state.WinAmount = 0;
                    state.Quota = {};
                    engine::runEvaluators(state, lamps, &lines);
                    const std::uint64_t weight = c2.stops * c3.stops * c4.stops;
                    add(result.before, state.WinAmount, lines, weight);
                    if (state.WinAmount <= result.limit) {
                        add(result.after, state.WinAmount, lines, weight);
                    }
                }
            }
        }
    }
    return result;
}

} // namespace ruftaslot::numbers
