// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ruftaslot::sim {

// One test of randomness: its statistic and the probability of a result at least
// as far from what a fair source gives (the p-value).
struct TestResult {
    std::string name;
    double statistic = 0;
    double p = 0;
};

// Frequencies (chi-square, n - 1 degrees of freedom), non-overlapping pairs
// (chi-square, n^2 - 1), runs above and below the middle value (Wald-Wolfowitz,
// two-sided) and the lag-one serial correlation (two-sided) of `count` draws of
// below(n).
std::vector<TestResult> testBelow(engine::Draws& draws, int n, std::uint64_t count);

// The stops that outcome choice draws in `pulls` pulls at every bet, each try of a
// pull included: reel 1 over the 34 stops it accepts, reels 2 to 4 over all 38
// (chi-square). Then the final stops of the natural (not forced) pulls, which the
// acceptance limit conditions, so they are shown but are not expected to be uniform.
struct StopResults {
    std::vector<TestResult> drawn;
    std::vector<TestResult> natural;
    std::uint64_t tries = 0;
    std::uint64_t naturalPulls = 0;
    std::uint64_t refusedTaken = 0; // natural pulls that left reel 1 on a stop it refuses
};
StopResults testReelStops(std::uint64_t seed, std::uint64_t pulls);

// The chi-square p-value of observed counts against equal expected counts.
TestResult chiSquareUniform(const std::string& name, const std::vector<std::uint64_t>& counts);

} // namespace ruftaslot::sim
