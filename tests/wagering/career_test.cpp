// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/outcome.h"
#include "support/coin_ledger.h"
#include "support/core_game.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace ruftaslot::testing {
namespace {

// The fixture checks the game against an independent CoinLedger after every coin, loan and pull.
class Career : public ::testing::Test, public CoreGame {
protected:
    // Because a fatal assertion inside a helper returns only from the helper, a failed audit does
    // not stop the surrounding loop.
    void audit(const CoinLedger& ledger, const std::string& when) {
        ASSERT_EQ(state.Bank, ledger.bank()) << when;
        ASSERT_EQ(state.LoanOwed, ledger.loan()) << when;
        ASSERT_EQ(state.TotalBets, ledger.totalBets()) << when;
        ASSERT_EQ(state.TotalWins, ledger.totalWins()) << when;
        ASSERT_EQ(state.CycleBets, ledger.cycleBets) << when;
        ASSERT_EQ(state.CyclePaid, ledger.cyclePaid) << when;
        // The state stores flags as integers while the ledger holds bools, so only truth is
        // compared.
        ASSERT_EQ(state.LoanActive != 0, ledger.loanActive) << when;
        ASSERT_EQ(state.TaxPending != 0, ledger.taxPending) << when;
    }
};

// A new player borrows, bets three coins a pull, holds reel 1 when offered every
// other time, borrows again, and plays on until the machine declares bankruptcy.
TEST_F(Career, EveryCoinFromTheFirstLoanToBankruptcy) {
    // A fixed seed makes the whole career, and its count of pulls and loans, repeat from run to
    // run.
    draws.seed(1);
    state.CycleBets = 100;
    engine::Reelone(state);
    load();
    CoinLedger ledger;
    ledger.cycleBets = 100;
    int loans = 0;
    int pulls = 0;
    bool bankrupt = false;
    // The 20000-pull cap keeps the loop finite if bankruptcy never comes; the assertion after it
    // then reports the bank and loan.
    while (!bankrupt && pulls < 20000) {
        // Up to three coins, one press at a time, as long as the bank has a whole coin.
        for (int coin = 0; coin < 3 && !bankrupt; ++coin) {
            if (state.Bank < 1) {
                if (state.LoanOwed > 200) {
                    clear();
                    bet();
                    finishBankruptcy();
                    bankrupt = true;
                    break;
                }
                // Coins already laid are pulled instead of borrowing more.
                if (state.Bet > 0) {
                    break;
                }
                answer(wagering::Answer::Yes);
                // Loans alternate between 150 and 99.5, so half-coin banks arise. The borrowing
                // press lays no coin, yet it still uses one of the three coin slots.
                type(loans % 2 == 0 ? "150" : "99.5");
                bet();
                ledger.lend(loans % 2 == 0 ? 150 : 99.5);
                ++loans;
                audit(ledger, "after loan " + std::to_string(loans));
                continue;
            }
            bet();
            ledger.betCoin();
            audit(ledger, "after a coin of pull " + std::to_string(pulls));
        }
        // A pass that borrowed but laid nothing goes round again without pulling.
        if (bankrupt || state.Bet == 0) {
            continue;
        }
        // The stake is kept before the pull, because a finished pull leaves Bet at 0.
        const int stake = state.Bet;
        if (view().holdsShown && pulls % 2 == 0) {
            hold(0);
        }
        ledger.pullStarts();
        ASSERT_TRUE(pull()) << "pull " << pulls;
        countUp();
        ++pulls;
        ledger.spinEnds(payOf(state, stake));
        // The ledger counts the win one coin at a time, matching the game's count-up before the
        // audit.
        while (ledger.pending > 0) {
            ledger.countCoin();
        }
        audit(ledger, "after pull " + std::to_string(pulls));
    }
    ASSERT_TRUE(bankrupt) << "no bankruptcy in " << pulls << " pulls; bank " << state.Bank
                          << " loan " << state.LoanOwed << " loans " << loans;
    EXPECT_GE(loans, 2);
    std::cout << "bankrupt after " << pulls << " pulls and " << loans << " loans\n";
    EXPECT_EQ(boxes.front().title, "BankRupt");
    EXPECT_EQ(state.GameCleared, engine::kTrue);
    EXPECT_TRUE(backToGreeting);
}

} // namespace
} // namespace ruftaslot::testing
