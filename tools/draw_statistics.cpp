// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw_statistics.h"

#include "engine/game_state.h"
#include "engine/lamps.h"
#include "engine/outcome.h"

#include <gsl/gsl_cdf.h>

#include <algorithm>
#include <cmath>

namespace ruftaslot::sim {

namespace {

// Two-sided p-value from the standard normal upper tail; for example, z = 1.96 gives about 0.05.
double twoSided(double z) { return 2 * gsl_cdf_ugaussian_Q(std::fabs(z)); }

// Keeps every uniform number the outcome choice takes, so the stops it drew can be
// read back try by try.
class RecordingDraws : public engine::Draws {
public:
    explicit RecordingDraws(std::uint64_t seed) : m_source(seed) {}
    // Cleared by the caller before each pull, so it holds only that pull's draws, in order.
    std::vector<double> taken;

protected:
    double nextUniform() override {
        const double u = m_source.uniform();
        taken.push_back(u);
        return u;
    }

private:
    engine::MersenneDraws m_source;
};

// The four stops reel 1 will not take; a draw landing on one is drawn again.
constexpr bool refusedByReelOne(int stop) {
    return stop == 7 || stop == 12 || stop == 25 || stop == 27;
}

} // namespace

// Each cell is expected to hold total / cells. For counts {3, 5}, expected is 4, chi = (1 + 1) / 4
// = 0.5, with 1 degree of freedom.
TestResult chiSquareUniform(const std::string& name, const std::vector<std::uint64_t>& counts) {
    std::uint64_t total = 0;
    for (std::uint64_t c : counts) {
        total += c;
    }
    const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
    double chi = 0;
    for (std::uint64_t c : counts) {
        const double d = static_cast<double>(c) - expected;
        chi += d * d / expected;
    }
    return {name, chi, gsl_cdf_chisq_Q(chi, static_cast<double>(counts.size() - 1))};
}

std::vector<TestResult> testBelow(engine::Draws& draws, int n, std::uint64_t count) {
    const auto cells = static_cast<std::size_t>(n);
    std::vector<std::uint64_t> frequencies(cells);
    // An n × n table of non-overlapping pairs: draws 0 and 1, then 2 and 3, and so on.
    std::vector<std::uint64_t> pairs(cells * cells);
    // Runs of draws below and above the middle; a draw equal to an odd n's middle
    // value belongs to neither side and is left out.
    const double middle = (n - 1) / 2.0;
    std::uint64_t below = 0;
    std::uint64_t above = 0;
    std::uint64_t runs = 0;
    int side = 0;
    // Lag-one serial correlation, taken around the circle as Knuth does.
    double sum = 0;
    double squares = 0;
    double products = 0;
    int first = 0;
    int previous = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const int x = draws.below(n);
        ++frequencies[static_cast<std::size_t>(x)];
        if (i % 2 == 1) {
            ++pairs[static_cast<std::size_t>(previous) * cells + static_cast<std::size_t>(x)];
        }
        // For n = 4 the middle is 1.5, so 0 and 1 are below and 2 and 3 above. For n = 5, the
        // value 2 is skipped.
        const int s = x < middle ? -1 : (x > middle ? 1 : 0);
        if (s != 0) {
            (s < 0 ? below : above) += 1;
            // side starts at 0, so the first draw off the middle opens run 1.
            if (s != side) {
                ++runs;
                side = s;
            }
        }
        sum += x;
        squares += static_cast<double>(x) * x;
        if (i == 0) {
            first = x;
        } else {
            products += static_cast<double>(previous) * x;
        }
        previous = x;
    }
    // The product of the last and first draws closes the circle.
    products += static_cast<double>(previous) * first;

    std::vector<TestResult> results;
    results.push_back(chiSquareUniform("frequency", frequencies));
    results.push_back(chiSquareUniform("pairs", pairs));

    const double n1 = static_cast<double>(below);
    const double n2 = static_cast<double>(above);
    const double m = n1 + n2;
    // Wald–Wolfowitz runs test: for 50 draws below and 50 above, the mean is 51 and the variance
    // is 50 · 49 / 99 ≈ 24.7.
    const double mean = 2 * n1 * n2 / m + 1;
    const double variance = (mean - 1) * (mean - 2) / (m - 1);
    const double zRuns = (static_cast<double>(runs) - mean) / std::sqrt(variance);
    results.push_back({"runs", zRuns, twoSided(zRuns)});

    const double N = static_cast<double>(count);
    // Knuth's serial coefficient, from the circular sum of products against the sum and the sum of
    // squares.
    const double r = (N * products - sum * sum) / (N * squares - sum * sum);
    // Under a fair source r has mean -1/(N-1) and a standard deviation near 1/sqrt(N).
    const double zSerial = (r + 1 / (N - 1)) * std::sqrt(N);
    results.push_back({"serial correlation", r, twoSided(zSerial)});
    return results;
}

StopResults testReelStops(std::uint64_t seed, std::uint64_t pulls) {
    RecordingDraws draws(seed);
    std::vector<std::vector<std::uint64_t>> drawn(4, std::vector<std::uint64_t>(engine::kStops));
    std::vector<std::vector<std::uint64_t>> natural(4, std::vector<std::uint64_t>(engine::kStops));
    StopResults out;
    engine::GameState state;
    engine::Reelone(state);
    engine::Lamps lamps(state);
    const engine::HeldReels none{};
    for (std::uint64_t pull = 0; pull < pulls; ++pull) {
        // The bet cycles through 1 to 9 coins, and CycleBets grows by each bet as a real cycle
        // would.
        state.Bet = static_cast<std::int32_t>(1 + pull % 9);
        state.CycleBets += state.Bet;
        draws.taken.clear();
        const engine::OutcomeReport report = engine::chooseOutcome(state, none, draws, lamps);
        // Each try draws reel 1 until it takes an allowed stop, then reels 2 to 4.
        std::size_t at = 0;
        for (int trial = 0; trial < report.trials; ++trial) {
            int stop = 0;
            do {
                stop = static_cast<int>(std::floor(draws.taken[at++] * engine::kStops));
            } while (refusedByReelOne(stop));
            ++drawn[0][static_cast<std::size_t>(stop)];
            for (std::size_t reel = 1; reel < 4; ++reel) {
                ++drawn[reel]
                       [static_cast<std::size_t>(std::floor(draws.taken[at++] * engine::kStops))];
            }
        }
        out.tries += static_cast<std::uint64_t>(report.trials);
        // Forced outcomes are left out, so the natural counts hold only stops the draws chose.
        if (!report.forced) {
            ++out.naturalPulls;
            for (int reel = 1; reel <= 4; ++reel) {
                ++natural[static_cast<std::size_t>(reel - 1)]
                         [static_cast<std::size_t>(state.stop(reel))];
            }
        }
        state.WinAmount = 0;
    }
    auto withoutRefused = [](const std::vector<std::uint64_t>& counts) {
        std::vector<std::uint64_t> kept;
        for (std::size_t stop = 0; stop < counts.size(); ++stop) {
            if (!refusedByReelOne(static_cast<int>(stop))) {
                kept.push_back(counts[stop]);
            }
        }
        return kept;
    };
    // Counts how often reel 1 came to rest on a refused stop in natural pulls.
    for (int stop : {7, 12, 25, 27}) {
        out.refusedTaken += natural[0][static_cast<std::size_t>(stop)];
    }
    for (std::size_t reel = 0; reel < 4; ++reel) {
        const std::string name = "reel " + std::to_string(reel + 1);
        // Reel 1 is tested over its allowed stops only, since refused stops are never kept.
        out.drawn.push_back(
            chiSquareUniform(name, reel == 0 ? withoutRefused(drawn[0]) : drawn[reel]));
        out.natural.push_back(
            chiSquareUniform(name, reel == 0 ? withoutRefused(natural[0]) : natural[reel]));
    }
    return out;
}

} // namespace ruftaslot::sim
