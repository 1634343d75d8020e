// SPDX-License-Identifier: GPL-3.0-or-later
// Counts at the limits of their fields: none wraps, and no coin is made or lost.
#include "support/core_game.h"

#include <gtest/gtest.h>

#include <limits>

namespace ruftaslot::testing {
namespace {

// The 32-bit bounds of the count and bank fields.
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

class Limits : public ::testing::Test, public CoreGame {};

TEST_F(Limits, CountsOfAWinStopAtTheirLimit) {
    // Ten below the maximum, so the forced win's 100 coins overflow both counts by 90.
    state.TotalWins = kMost - 10;
    state.CyclePaid = kMost - 10;
    load();
    state.Bank = 1;
    winForcedKings();
    EXPECT_EQ(state.CyclePaid, kMost);
    countUp();
    EXPECT_EQ(state.TotalWins, kMost);
    // The bank is 1, less the 1-coin bet, plus 100: every coin arrives even though the counts stop
    // at their limit.
    EXPECT_EQ(state.Bank, 100) << "every coin of the win reaches the bank";
}

TEST_F(Limits, ABetThatTheBankCannotHoldIsRefusedWithABox) {
    const struct {
        const char* what;
        double bank;
        bool max;
    } kCases[] = {
        {"BET from the least bank", kLeast, false},
        {"BET from a bank a coin above it", kLeast + 0.5, false},
        {"BET too near the most", kMost - 10, false},
        {"MaxBET too near the most", kMost - 100, true},
    };
    // Each refused row must leave the bank, the bet and TotalBets untouched and keep the pull
    // disabled.
    for (const auto& c : kCases) {
        state = engine::GameState{};
        state.Bank = c.bank;
        state.TotalBets = 7;
        load();
        clear();
        c.max ? maxBet() : bet();
        EXPECT_EQ(titles(), std::vector<std::string>{"Bank limit"}) << c.what;
        EXPECT_EQ(state.Bank, c.bank) << c.what;
        EXPECT_EQ(state.Bet, 0) << c.what;
        EXPECT_EQ(state.TotalBets, 7) << c.what;
        EXPECT_FALSE(view().pullEnabled) << c.what;
    }
    // Well inside the limits a negative bank still bets, as it always did.
    state = engine::GameState{};
    // At -5 the bet is laid and the bank goes to -6 with no box.
    state.Bank = -5;
    load();
    clear();
    bet();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(state.Bank, -6);
}

TEST_F(Limits, AScoreBeyondTheBestScoresFieldIsShownAsStored) {
    state.Bank = kMost;
    state.LoanOwed = kLeast;
    load();
    // Closing with the bank at its most and the loan at its least raises the congratulations box.
    close();
    ASSERT_EQ(titles(), std::vector<std::string>{"Congratulations"});
    EXPECT_NE(boxes[0].text.find(" 2147483647 Coins"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(state.BestScore, kMost);
}

// One above the 16-bit minimum, so the second countOff must stop at the minimum instead of
// wrapping.
TEST_F(Limits, AQuotaStopsAtItsLeast) {
    std::int16_t quota = std::numeric_limits<std::int16_t>::min() + 1;
    engine::countOff(quota);
    engine::countOff(quota);
    EXPECT_EQ(quota, std::numeric_limits<std::int16_t>::min());
}

} // namespace
} // namespace ruftaslot::testing
