// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/draws.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace ruftaslot::engine {
namespace {

// The program's draws are the 64-bit Mersenne Twister's: for any seed, across
// several blocks and after a reseed, below(n) is floor(n * u) with u made from the
// top 53 bits of std::mt19937_64's next number.
TEST(MersenneDraws, DrawTheNumbersOfTheStandardMersenneTwister) {
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{5489}, ~std::uint64_t{0}}) {
        std::mt19937_64 reference(seed);
        MersenneDraws draws(seed);
        for (int i = 0; i < 2000; ++i) {
            const int n = 2 + i % 199;
            const double u = static_cast<double>(reference() >> 11) * 0x1.0p-53;
            ASSERT_EQ(draws.below(n), static_cast<int>(std::floor(n * u)))
                << "seed " << seed << ", draw " << i;
        }
        draws.seed(seed + 1);
        reference.seed(seed + 1);
        for (int i = 0; i < 400; ++i) {
            const double u = static_cast<double>(reference() >> 11) * 0x1.0p-53;
            ASSERT_EQ(draws.below(1 << 30), static_cast<int>(std::floor((1 << 30) * u)))
                << "reseeded " << seed + 1 << ", draw " << i;
        }
        EXPECT_EQ(draws.count(), 2400U);
    }
}

// Every bit of every uniform number, over several blocks.
TEST(MersenneDraws, UniformNumbersAreTheTopBitsOfTheStandardTwisterExactly) {
    std::mt19937_64 reference(77);
    MersenneDraws draws(77);
    for (int i = 0; i < 1000; ++i) {
        const double u = static_cast<double>(reference() >> 11) * 0x1.0p-53;
        ASSERT_EQ(draws.uniform(), u) << "number " << i;
    }
}

} // namespace
} // namespace ruftaslot::engine

namespace ruftaslot::engine {
namespace {

// Skipping k draws leaves a source where k draws would: the same numbers follow
// and the same count, across block ends and for a source without blocks.
TEST(Draws, SkippingIsDrawingWithoutLooking) {
    MersenneDraws skipped(9);
    MersenneDraws drawn(9);
    for (int k : {0, 1, 5, 300, 9, 311, 312, 700}) {
        skipped.skip(k);
        for (int i = 0; i < k; ++i) {
            drawn.below(2);
        }
        ASSERT_EQ(skipped.below(1 << 30), drawn.below(1 << 30)) << "after skipping " << k;
        ASSERT_EQ(skipped.count(), drawn.count());
    }
    ReplayDraws replay({0.1, 0.2, 0.3});
    replay.skip(2);
    EXPECT_EQ(replay.below(10), 3);
    EXPECT_THROW(replay.skip(1), DrawsExhausted);
    EXPECT_EQ(replay.count(), 4U);
}

// belowEach makes the draws that below would, one after another: from a block,
// across a block's end, and from a source without blocks at the ends of [0, 1).
TEST(Draws, DrawingSeveralAtOnceIsDrawingEachInTurn) {
    MersenneDraws together(4);
    MersenneDraws apart(4);
    for (int round = 0; round < 500; ++round) {
        const int n = 2 + round % 60;
        std::array<int, 3> three{};
        together.belowEach(n, three);
        for (std::size_t k = 0; k < three.size(); ++k) {
            ASSERT_EQ(three[k], apart.below(n)) << "round " << round << ", draw " << k;
        }
        ASSERT_EQ(together.count(), apart.count());
    }
    ReplayDraws replay({0.0, 0x1.fffffffffffffp-1, 0.5, 0.25});
    std::array<int, 3> three{};
    replay.belowEach(38, three);
    EXPECT_EQ(three, (std::array<int, 3>{0, 37, 19}));
    EXPECT_THROW(replay.belowEach(38, three), DrawsExhausted);
}

} // namespace
} // namespace ruftaslot::engine
