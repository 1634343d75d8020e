// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/core_game.h"

#include <gtest/gtest.h>

namespace ruftaslot::testing {
namespace {

// The fixture sets up a win waiting to be counted, so each test can step the count-up with tick()
// or run it with countUp().
class CountUp : public ::testing::Test, public CoreGame {
protected:
    // A win of `coins` waiting to be counted, on the money and loan as the test set
    // them: a winning pull, its win then made `coins`, and what it recorded cleared.
    void win(int coins) {
        // The caller's state is copied before load() and the forced win change it.
        const engine::GameState record = state;
        load();
        // One coin in the bank lets the forced Kings pull be bet.
        state.Bank = 1;
        winForcedKings();
        ASSERT_TRUE(countingUp());
        // Bank and both bet counts go back to the caller's values, undoing the forced pull's coin.
        state.Bank = record.Bank;
        state.TotalBets = record.TotalBets;
        state.CycleBets = record.CycleBets;
        // The forced pull's win is overwritten, so the count-up pays exactly the requested number
        // of coins.
        state.WinAmount = coins;
        // Boxes and commands recorded by the forced pull are dropped, so tests see only the
        // count-up's own.
        clear();
    }
};

TEST_F(CountUp, OneCoinWithNoLoan) {
    state.Bank = 3;
    win(1);
    // One tick counts one coin: bank 3 → 4, and the count-up ends.
    tick();
    EXPECT_EQ(view().winnerCounter, " 1");
    EXPECT_EQ(state.Bank, 4);
    EXPECT_EQ(state.TotalWins, 1);
    EXPECT_FALSE(countingUp());
    EXPECT_TRUE(view().betEnabled);
    EXPECT_TRUE(view().maxBetEnabled);
    EXPECT_EQ(view().bank, " 4");
}

TEST_F(CountUp, ButtonsRestWhileCoinsRemain) {
    state.Bank = 3;
    win(3);
    // After one of three coins both bet buttons stay disabled; they return only once the third
    // tick empties the win.
    tick();
    EXPECT_FALSE(view().betEnabled);
    EXPECT_FALSE(view().maxBetEnabled);
    EXPECT_EQ(view().winnerCounter, " 1");
    tick();
    tick();
    EXPECT_EQ(view().winnerCounter, " 3");
    EXPECT_TRUE(view().betEnabled);
}

TEST_F(CountUp, FirstWinAfterALoanIsTax) {
    state.Bank = 40;
    state.LoanOwed = 50;
    state.LoanActive = state.TaxPending = engine::kTrue;
    win(12);
    // Eleven of the twelve coins are counted before the tax box appears.
    for (int coin = 0; coin < 11; ++coin) {
        tick();
    }
    EXPECT_EQ(view().winnerCounter, "TAX");
    EXPECT_TRUE(boxes.empty());
    tick();
    // Every coin of the first win after a loan goes to tax. Bank and loan do not move, but
    // TotalWins still counts all 12.
    EXPECT_EQ(state.Bank, 40);
    EXPECT_EQ(state.LoanOwed, 50);
    EXPECT_EQ(state.TotalWins, 12);
    EXPECT_EQ(state.TaxPending, engine::kFalse);
    // Only the tax flag clears; later wins keep repaying the loan.
    EXPECT_EQ(state.LoanActive, engine::kTrue);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes.back().title, "RuftaSoft Loans office");
    EXPECT_EQ(boxes.back().text,
              "On the TOP Right of your screen\r\nyou can see TAX, that's right!\r\n"
              "Recently you obtained a loan \r\nfrom RuftaSoft Loans Office and\r\n"
              "agreed to give your next winnings\r\nas BAD TAX and bank fee's. \r\n"
              "Don't forget, each time you win\r\n50% goes toward your repayments!\r\n");
    EXPECT_FALSE(countingUp());
}

TEST_F(CountUp, RepaymentSplitsEveryCoin) {
    const struct {
        const char* what;
        double loan;
        int coins;
        double bankAfter;
        double loanAfter;
        bool paidOff;
    } kCases[] = {
        {"loan 100, win 20", 100, 20, 20, 90, false},
        {"loan 1, win 5: the first coin pays off", 1, 5, 14, 0, true},
        {"loan 1.5, win 10: the second coin pays off", 1.5, 10, 19, 0, true},
        {"loan 2.5, win 4: the last coin pays off", 2.5, 4, 12, 0, true},
    };
    for (const auto& c : kCases) {
        state = engine::GameState{};
        state.Bank = 10;
        state.LoanOwed = c.loan;
        state.LoanActive = engine::kTrue;
        bool pausedDuringMessage = false;
        // Records whether the count-up had stopped while the payoff box was open.
        whileOpen = [&](const wagering::Box&) { pausedDuringMessage = !countingUp(); };
        win(c.coins);
        countUp();
        EXPECT_EQ(state.Bank, c.bankAfter) << c.what;
        EXPECT_EQ(state.LoanOwed, c.loanAfter) << c.what;
        EXPECT_EQ(state.TotalWins, c.coins) << c.what;
        EXPECT_EQ(state.WinAmount, 0) << c.what;
        EXPECT_EQ(boxes.size(), c.paidOff ? 1U : 0U) << c.what;
        if (c.paidOff && !boxes.empty()) {
            EXPECT_EQ(boxes.back().text, "Your loan has been payed off. Thanks for your business")
                << c.what;
            EXPECT_TRUE(pausedDuringMessage) << c.what;
            EXPECT_EQ(state.LoanActive, engine::kFalse) << c.what;
        }
    }
}

TEST_F(CountUp, RepaymentShowsWholeCoinsOfTheBank) {
    state.Bank = 10;
    state.LoanOwed = 100;
    state.LoanActive = engine::kTrue;
    win(3);
    tick();
    // One coin gives 0.5 to the bank and 0.5 to the loan. The captions show whole coins: 10.5 as "
    // 10" and 99.5 as " 99".
    EXPECT_EQ(state.Bank, 10.5);
    EXPECT_EQ(view().bank, " 10");
    EXPECT_EQ(view().loan, " 99");
}

// The drop effect is played again, once it has ended, on every coin; both devices
// stop with the last coin.
TEST_F(CountUp, DropEffectReplaysAndEverySoundStopsWithTheLastCoin) {
    state.Bank = 1;
    load();
    winForcedKings();
    // The win is set to 20 after the pull, so the drop effect replays 20 times. The tune was
    // chosen from the pull's own 100 coins, which WinTunes maps to sndtwo.dat.
    state.WinAmount = 20;
    countUp();
    std::vector<std::string> drop = {"play drop.wav 0"};
    drop.insert(drop.end(), 20, "replay if ended");
    drop.emplace_back("stop");
    EXPECT_EQ(sounds(engine::Device::MMControl1), drop);
    EXPECT_EQ(sounds(engine::Device::MMControl2),
              (std::vector<std::string>{"play reel.wav 0", "stop", "play sndtwo.dat 50", "stop"}));
}

TEST_F(CountUp, NeverRunsOnAnEmptyWin) {
    win(0);
    // With a win of 0, a tick starts no count-up and adds nothing to TotalWins.
    tick();
    EXPECT_FALSE(countingUp());
    EXPECT_EQ(state.WinAmount, 0);
    EXPECT_EQ(state.TotalWins, 0);
}

// A damaged player file can hold the tax flag without the loan flag: a tick then
// takes a tax coin and, while coins are left, a coin for the bank as well; the
// count-up still ends, with the tax message.
TEST_F(CountUp, TaxWithoutLoanTakesATaxCoinThenABankCoinEachTick) {
    state.Bank = 10;
    state.TaxPending = engine::kTrue;
    win(3);
    // The first tick takes one tax coin and one bank coin: the win goes 3 → 1 and the bank 10 →
    // 11.
    tick();
    EXPECT_EQ(state.WinAmount, 1);
    EXPECT_EQ(state.Bank, 11);
    EXPECT_EQ(state.TotalWins, 2);
    EXPECT_EQ(view().winnerCounter, " 1");
    // The last coin goes to tax with nothing left for the bank, so the bank stays at 11.
    countUp();
    EXPECT_EQ(state.WinAmount, 0);
    EXPECT_EQ(state.Bank, 11);
    EXPECT_EQ(state.TotalWins, 3);
    EXPECT_EQ(state.TaxPending, engine::kFalse);
    EXPECT_EQ(view().winnerCounter, "TAX");
    EXPECT_FALSE(countingUp());
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes.back().title, "RuftaSoft Loans office");
}

} // namespace
} // namespace ruftaslot::testing
