// SPDX-License-Identifier: GPL-3.0-or-later
// What the machine says to a screen reader after a pull, a Hold, the count-up, a loan
// and a bankruptcy.
#include "engine/reels.h"
#include "support/core_game.h"
#include "wagering/speech.h"

#include <gtest/gtest.h>

namespace ruftaslot::testing {
namespace {

// The test gets gtest's fixture hooks together with CoreGame's state, actions and the list of what
// was said.
class Announcements : public ::testing::Test, public CoreGame {};

// The word a reel's own description gives for a line ("centre Light").
std::string shownOn(int reel, int stop, const std::string& line) {
    // This takes the word after "line " in the description, up to the next comma or the end. For
    // example, "centre Light," gives "Light".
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
    // Two announcements are expected: the bet, which takes the bank from 10 to 9, and then the
    // result.
    ASSERT_EQ(said.size(), 2U);
    EXPECT_EQ(said[0], "Bet 1. Bank 9.");
    EXPECT_EQ(said[1], "No win. Bank 9. Hold offered. " + centre + ".");
    said.clear();
    // Repeating the result says the same sentence again, word for word.
    run(machine.repeatResult());
    EXPECT_EQ(said, std::vector<std::string>{"No win. Bank 9. Hold offered. " + centre + "."});
}

TEST_F(Announcements, AWinSaysItsLinesAndAmountThenTheBankOnceCounted) {
    load();
    state.Bank = 1;
    // The bet takes the single coin, so the bank is 0 until the win of 100 is counted.
    winForcedKings();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Win 100. Bank 0. Four King on the centre line pays 100. "
                           "Centre: King King King King.");
    countUp();
    EXPECT_EQ(said.back(), "Counted. Bank 100.");
}

TEST_F(Announcements, TheDebtIsSaidWhenALoanOrItsRepaymentChangesIt) {
    load();
    answer(wagering::Answer::Yes);
    type("20");
    bet();
    EXPECT_EQ(said.back(), "Loan 20. You owe 20. Bank 20.");

    // Repaid by half of every coin of a win: the debt left is said once it is counted.
    said.clear();
    // Half of each coin won repays the debt: 100 won gives 50 to the bank and 213 - 50 = 163 still
    // owed.
    state = engine::GameState{};
    state.LoanOwed = 213;
    state.LoanActive = engine::kTrue;
    load();
    state.Bank = 1;
    winForcedKings();
    countUp();
    EXPECT_EQ(said.back(), "Counted. Bank 50. You owe 163.");

    // Paid off: said after the office's box.
    said.clear();
    // A debt of 30 takes 30 of the 100 won, and the remaining 70 reach the bank.
    state = engine::GameState{};
    state.LoanOwed = 30;
    state.LoanActive = engine::kTrue;
    load();
    state.Bank = 1;
    winForcedKings();
    countUp();
    EXPECT_EQ(said.back(), "Counted. Bank 70. Loan paid off.");
}

TEST_F(Announcements, TheStatusSaysBankBetDebtReelsAndHolds) {
    for (int reel = 1; reel <= 4; ++reel) {
        state.stop(reel) = 37; // Ace over Jackpot over Bar on every reel
    }
    // After the bet of 1 the bank reads 12.5 - 1 = 11.5.
    state.Bank = 12.5;
    state.LoanOwed = 40;
    load();
    bet();
    said.clear();
    run(machine.status());
    EXPECT_EQ(said, std::vector<std::string>{
                        "Bank 11.5. Bet 1. You owe 40. Centre: Jackpot Jackpot Jackpot Jackpot. "
                        "Upper: Ace Ace Ace Ace. Lower: Bar Bar Bar Bar."});
    said.clear();
    run(machine.repeatResult());
    EXPECT_EQ(said, std::vector<std::string>{"No pull yet."});
}

// The mask's highest bit is reel 1. A run from reel 1 is named "Two", "Three" or "Four". Any other
// set lists its reels, so 0b1101 reads as reels 1, 2 and 4.
TEST_F(Announcements, EachPayingLineSaysItsKindAndPay) {
    const struct {
        engine::LineWin line;
        const char* said;
    } kCases[] = {
        {{engine::Symbol::King, engine::PayLine::Centre, 0b1111, 100, 15},
         "Four King on the centre line pays 100"},
        {{engine::Symbol::Ace, engine::PayLine::Upper, 0b1110, 150, 0},
         "Three Ace on the upper line pays 150"},
        {{engine::Symbol::Bar, engine::PayLine::Lower, 0b1100, 4, -1},
         "Two Bar on the lower line pays 4"},
        {{engine::Symbol::Bar, engine::PayLine::Centre, 0b1101, 2, -1},
         "Bar on reels 1, 2 and 4 of the centre line pays 2"},
        {{engine::Symbol::Cherry, engine::PayLine::Upper, 0b1000, 2, -1},
         "Cherry on reel 1 of the upper line pays 2"},
        {{engine::Symbol::Cherry, engine::PayLine::Lower, 0b1001, 4, -1},
         "Cherry on reels 1 and 4 of the lower line pays 4"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(wagering::lineWinSaid(c.line), c.said);
    }
}

TEST_F(Announcements, LinesFollowTheBetAndHoldsSayTheirReel) {
    engine::GameState placed;
    for (int reel = 1; reel <= 4; ++reel) {
        placed.stop(reel) = 37; // Ace over Jackpot over Bar on every reel
    }
    // The bet sets how many lines are described: 2 gives centre and upper, and 9 gives all three.
    // A stop of 40 reads as "unknown".
    EXPECT_EQ(engine::linesDescription(placed, 2),
              "Centre: Jackpot Jackpot Jackpot Jackpot. Upper: Ace Ace Ace Ace.");
    EXPECT_EQ(engine::linesDescription(placed, 9),
              "Centre: Jackpot Jackpot Jackpot Jackpot. Upper: Ace Ace Ace Ace. "
              "Lower: Bar Bar Bar Bar.");
    placed.ReelStop4 = 40;
    EXPECT_EQ(engine::linesDescription(placed, 1), "Centre: Jackpot Jackpot Jackpot unknown.");

    load();
    // hold takes an index from zero, so 1 is reel 2. A second call releases it.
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

// A loan of 100 is taken on a bank of 0. Then a bank of 0.5 with 250.5 owed ends in bankruptcy
// when the next bet is tried.
TEST_F(Announcements, ALoanAndABankruptcyAreSaid) {
    load();
    answer(wagering::Answer::Yes);
    type("100");
    bet();
    EXPECT_EQ(said, std::vector<std::string>{"Loan 100. You owe 100. Bank 100."});

    said.clear();
    state.Bank = 0.5;
    state.LoanOwed = 250.5;
    load();
    bet();
    EXPECT_EQ(said, std::vector<std::string>{"Your Bankrupt."});
}

} // namespace
} // namespace ruftaslot::testing
