#include "numbers/enumeration.h"

#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "engine/lamps.h"
#include "engine/outcome.h"

#include <algorithm>
#include <cmath>

namespace ruftaslot::numbers {

namespace {

void add(Distribution& d, std::int32_t win, const engine::LineWins& lines) {
    ++d.arrangements;
    const auto coins = static_cast<std::uint64_t>(win);
    d.hits += win > 0 ? 1 : 0;
    d.won += coins;
    d.wonSquared += coins * coins;
    const auto at = static_cast<std::size_t>(win);
    if (at >= d.wins.size()) {
        d.wins.resize(at + 1);
    }
    ++d.wins[at];
    for (int l = 0; l < lines.count; ++l) {
        const engine::LineWin& line = lines.lines[static_cast<std::size_t>(l)];
        const auto c = static_cast<std::size_t>(winClassOf(line));
        ++d.classLines[c];
        d.classCoins[c] += static_cast<std::uint64_t>(line.amount);
    }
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
    for (int s1 = 0; s1 < engine::kStops; ++s1) {
        if (engine::refusedByReelOne(s1)) {
            continue;
        }
        for (int s2 = 0; s2 < engine::kStops; ++s2) {
            for (int s3 = 0; s3 < engine::kStops; ++s3) {
                for (int s4 = 0; s4 < engine::kStops; ++s4) {
                    state.ReelStop1 = static_cast<std::int16_t>(s1);
                    state.ReelStop2 = static_cast<std::int16_t>(s2);
                    state.ReelStop3 = static_cast<std::int16_t>(s3);
                    state.ReelStop4 = static_cast<std::int16_t>(s4);
                    state.WinAmount = 0;
                    state.Quota = {};
                    engine::runEvaluators(state, lamps, &lines);
                    add(result.before, state.WinAmount, lines);
                    if (state.WinAmount <= result.limit) {
                        add(result.after, state.WinAmount, lines);
                    }
                }
            }
        }
    }
    return result;
}

} // namespace ruftaslot::numbers
