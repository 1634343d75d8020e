// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw_statistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruftaslot::sim {
namespace {

// Every test's p-value must be at least this for a range to pass.
constexpr double kLevel = 0.01;

// The program's generator, at every range the game draws from, on a fixed seed.
TEST(FairDraws, EveryRangeTheGameUsesPassesAtTheOnePercentLevel) {
    // Each range gets its own seed, and so its own sequence, and takes 300,000 draws.
    for (int n : {2, 3, 6, 8, 12, 20, 38, 200}) {
        engine::MersenneDraws draws(20261213 + static_cast<std::uint64_t>(n));
        for (const TestResult& r : testBelow(draws, n, 300'000)) {
            EXPECT_GE(r.p, kLevel)
                << "below(" << n << ") " << r.name << " statistic " << r.statistic;
        }
    }
}

TEST(FairDraws, StopsDrawnByOutcomeChoiceAreUniform) {
    const StopResults stops = testReelStops(7, 200'000);
    EXPECT_GE(stops.tries, 200'000u);
    for (const TestResult& r : stops.drawn) {
        EXPECT_GE(r.p, kLevel) << r.name << " statistic " << r.statistic;
    }
    // None of the draws may be counted in refusedTaken.
    EXPECT_EQ(stops.refusedTaken, 0u);
}

// Sources a fair test must refuse: a lopsided one and one that alternates.
class Lopsided : public engine::Draws {
protected:
    // Raising to the power 1.02 pushes values slightly toward zero, so the first result, on
    // frequencies, must fail.
    double nextUniform() override { return std::pow(m_source.uniform(), 1.02); }

private:
    engine::MersenneDraws m_source;
};
class Alternating : public engine::Draws {
protected:
    // Over two values, 0.25 and 0.75 in strict turn give perfectly even counts. Frequency passes,
    // but results 2 and 3, runs and serial correlation, must fail.
    double nextUniform() override { return (m_flip = !m_flip) ? 0.25 : 0.75; }

private:
    bool m_flip = false;
};

TEST(FairDraws, BiasedSourcesFail) {
    Lopsided lopsided;
    EXPECT_LT(testBelow(lopsided, 38, 300'000)[0].p, kLevel);
    Alternating alternating;
    const std::vector<TestResult> results = testBelow(alternating, 2, 1000);
    EXPECT_GE(results[0].p, kLevel) << "frequencies are even";
    EXPECT_LT(results[2].p, kLevel) << "runs";
    EXPECT_LT(results[3].p, kLevel) << "serial correlation";
}

} // namespace
} // namespace ruftaslot::sim
