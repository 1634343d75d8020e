#include "engine/evaluation.h"
#include "support/play_fixture.h"

#include <cmath>
#include <iostream>

namespace ruftaslot::testing {
namespace {

// A ledger of every coin, kept apart from the game: what the bank, the loan, the
// totals and the cycle must be after each bet, loan, pull and count-up.
struct Ledger {
    double bank = 0;
    double loan = 0;
    bool loanActive = false;
    bool taxPending = false;
    std::int32_t totalBets = 0;
    std::int32_t totalWins = 0;
    std::int32_t cycleBets = 0;
    std::int32_t cyclePaid = 0;

    void betCoin() {
        bank -= 1;
        ++totalBets;
        ++cycleBets;
    }
    void lend(double amount) {
        bank += amount;
        loan += amount;
        loanActive = taxPending = true;
    }
    void win(std::int32_t coins) {
        if (coins == 0) {
            return;
        }
        cyclePaid += coins;
        totalWins += coins;
        if (taxPending) {
            taxPending = false;
            return;
        }
        for (std::int32_t coin = 0; coin < coins; ++coin) {
            if (!loanActive) {
                bank += 1;
                continue;
            }
            bank += 0.5;
            loan -= 0.5;
            if (loan < 1) {
                loan = 0;
                loanActive = false;
                bank = std::floor(bank);
            }
        }
    }
};

class Career : public GameFixture {
protected:
    void audit(const Ledger& ledger, const std::string& when) {
        ASSERT_EQ(state.Bank, ledger.bank) << when;
        ASSERT_EQ(state.LoanOwed, ledger.loan) << when;
        ASSERT_EQ(state.TotalBets, ledger.totalBets) << when;
        ASSERT_EQ(state.TotalWins, ledger.totalWins) << when;
        ASSERT_EQ(state.CycleBets, ledger.cycleBets) << when;
        ASSERT_EQ(state.CyclePaid, ledger.cyclePaid) << when;
        ASSERT_EQ(state.LoanActive != 0, ledger.loanActive) << when;
        ASSERT_EQ(state.TaxPending != 0, ledger.taxPending) << when;
    }

    // What the final stops pay for a bet, worked out apart from the pull.
    static std::int32_t payOf(const engine::GameState& after, int bet) {
        engine::GameState copy;
        copy.ReelStop1 = after.ReelStop1;
        copy.ReelStop2 = after.ReelStop2;
        copy.ReelStop3 = after.ReelStop3;
        copy.ReelStop4 = after.ReelStop4;
        copy.Bet = bet;
        engine::Lamps lamps(copy);
        engine::runEvaluators(copy, lamps);
        return copy.WinAmount;
    }
};

// A new player borrows, bets three coins a pull, holds reel 1 when offered every
// other time, borrows again, and plays on until the machine declares bankruptcy.
TEST_F(Career, EveryCoinFromTheFirstLoanToBankruptcy) {
    engine::MersenneDraws draws(1);
    game.setDraws(draws);
    state.CycleBets = 100;
    engine::Reelone(state);
    openMachine();
    Ledger ledger;
    ledger.cycleBets = 100;
    int loans = 0;
    int pulls = 0;
    bool bankrupt = false;
    while (!bankrupt && pulls < 20000) {
        // Up to three coins, one press at a time, as long as the bank has a whole coin.
        for (int coin = 0; coin < 3 && !bankrupt; ++coin) {
            if (state.Bank < 1) {
                if (state.LoanOwed > 200) {
                    dialogs.clear();
                    bet();
                    settle();
                    bankrupt = true;
                    break;
                }
                if (state.Bet > 0) {
                    break;
                }
                dialogs.answer(toolkit::Answer::Yes);
                dialogs.type(loans % 2 == 0 ? "150" : "99.5");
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
        if (bankrupt || state.Bet == 0) {
            continue;
        }
        const int stake = state.Bet;
        if (form.Command2[0]->visible() && pulls % 2 == 0) {
            form.Command2[0]->userClick();
        }
        if (ledger.cycleBets > 9000) {
            ledger.cycleBets = 0;
            ledger.cyclePaid = 0;
        }
        pull();
        settle();
        ++pulls;
        ledger.win(payOf(state, stake));
        audit(ledger, "after pull " + std::to_string(pulls));
    }
    ASSERT_TRUE(bankrupt) << "no bankruptcy in " << pulls << " pulls; bank " << state.Bank
                          << " loan " << state.LoanOwed << " loans " << loans;
    EXPECT_GE(loans, 2);
    std::cout << "bankrupt after " << pulls << " pulls and " << loans << " loans\n";
    EXPECT_EQ(dialogs.shown().front().title, "BankRupt");
    EXPECT_EQ(state.GameCleared, engine::kTrue);
}

} // namespace
} // namespace ruftaslot::testing
