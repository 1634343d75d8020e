// SPDX-License-Identifier: GPL-3.0-or-later
// What the machine says to a screen reader after a pull, a Hold, the count-up, a loan
// and a bankruptcy.
#include "engine/reels.h"
#include "support/core_game.h"

#include <gtest/gtest.h>

namespace ruftaslot::testing {
namespace {

class Announcements : public ::testing::Test, public CoreGame {};

// The word a reel's own description gives for a line ("centre Light").
std::string shownOn(int reel, int stop, const std::string& line) {
    const std::string description = engine::reelDescription(reel, stop);
    const std::size_t at = description.find(line + " ") + line.size() + 1;
    return description.substr(at, description.find(',', at) - at);
}

TEST_F(Announcements, ALosingPullSaysTheLinesBoughtAndTheBank) {
    state.Bank = 10;
    state.CycleBets = 4; // outside bet 1's window once this coin counts
    load();
    std::vector<double> values = landingOn({3, 10, 20, 30});
    values.push_back(u(4, 12));
    replay(values);
    bet();
    ASSERT_TRUE(pull());
    ASSERT_EQ(state.WinAmount, 0);
    std::string centre = "Centre:";
    const int stops[] = {3, 10, 20, 30};
    for (int reel = 1; reel <= 4; ++reel) {
        centre += " " + shownOn(reel, stops[reel - 1], "centre");
    }
    ASSERT_EQ(said.size(), 2U);
    EXPECT_EQ(said[0], "Bet 1. Bank 9.");
    EXPECT_EQ(said[1], centre + ". No win. Bank 9.");
}

TEST_F(Announcements, AWinSaysItsLinesAndAmountThenTheBankOnceCounted) {
    load();
    state.Bank = 1;
    winForcedKings();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Centre: King King King King. Win 100.");
    countUp();
    EXPECT_EQ(said.back(), "Counted. Bank 100.");
}

TEST_F(Announcements, LinesFollowTheBetAndHoldsSayTheirReel) {
    engine::GameState placed;
    for (int reel = 1; reel <= 4; ++reel) {
        placed.stop(reel) = 37; // Ace over Jackpot over Bar on every reel
    }
    EXPECT_EQ(engine::linesDescription(placed, 2),
              "Centre: Jackpot Jackpot Jackpot Jackpot. Upper: Ace Ace Ace Ace.");
    EXPECT_EQ(engine::linesDescription(placed, 9),
              "Centre: Jackpot Jackpot Jackpot Jackpot. Upper: Ace Ace Ace Ace. "
              "Lower: Bar Bar Bar Bar.");
    placed.ReelStop4 = 40;
    EXPECT_EQ(engine::linesDescription(placed, 1), "Centre: Jackpot Jackpot Jackpot unknown.");

    load();
    hold(1);
    hold(1);
    EXPECT_EQ(said, (std::vector<std::string>{"Reel 2 held.", "Reel 2 not held."}));
}

TEST_F(Announcements, MaxBetSaysTheBetItMade) {
    state.Bank = 5.5;
    load();
    bet();
    maxBet();
    EXPECT_EQ(said, (std::vector<std::string>{"Bet 1. Bank 4.", "Bet 6. Bank 0."}));
}

TEST_F(Announcements, ALoanAndABankruptcyAreSaid) {
    load();
    answer(wagering::Answer::Yes);
    type("100");
    bet();
    EXPECT_EQ(said, std::vector<std::string>{"Loan 100. Bank 100."});

    said.clear();
    state.Bank = 0.5;
    state.LoanOwed = 250.5;
    load();
    bet();
    EXPECT_EQ(said, std::vector<std::string>{"Your Bankrupt."});
}

} // namespace
} // namespace ruftaslot::testing
