#include "support/game_fixture.h"

namespace ruftaslot::testing {
namespace {

class CountUp : public GameFixture {
protected:
    // A win waiting to be counted, as a winning pull leaves it.
    void win(int coins) {
        openMachine();
        state.WinAmount = coins;
        machine.Label3->setCaption("");
        sound::startCue(game.devices().MMControl1, "waveaudio", "drop.wav", 0);
        machine.Timer2->setInterval(50);
    }
};

TEST_F(CountUp, OneCoinWithNoLoan) {
    state.Bank = 3;
    win(1);
    clock.advance(50);
    EXPECT_EQ(machine.Label3->caption(), " 1");
    EXPECT_EQ(state.Bank, 4);
    EXPECT_EQ(state.TotalWins, 1);
    EXPECT_EQ(machine.Timer2->interval(), 0);
    EXPECT_TRUE(machine.Command3->enabled());
    EXPECT_TRUE(machine.Command5->enabled());
    EXPECT_EQ(machine.Label8->caption(), " 4");
}

TEST_F(CountUp, ButtonsRestWhileCoinsRemain) {
    state.Bank = 3;
    win(3);
    clock.advance(50);
    EXPECT_FALSE(machine.Command3->enabled());
    EXPECT_FALSE(machine.Command5->enabled());
    EXPECT_EQ(machine.Label3->caption(), " 1");
    clock.advance(100);
    EXPECT_EQ(machine.Label3->caption(), " 3");
    EXPECT_TRUE(machine.Command3->enabled());
}

TEST_F(CountUp, FirstWinAfterALoanIsTax) {
    state.Bank = 40;
    state.LoanOwed = 50;
    state.LoanActive = state.TaxPending = engine::kTrue;
    win(12);
    clock.advance(11 * 50);
    EXPECT_EQ(machine.Label3->caption(), "TAX");
    EXPECT_TRUE(dialogs.shown().empty());
    clock.advance(50);
    EXPECT_EQ(state.Bank, 40);
    EXPECT_EQ(state.LoanOwed, 50);
    EXPECT_EQ(state.TotalWins, 12);
    EXPECT_EQ(state.TaxPending, engine::kFalse);
    EXPECT_EQ(state.LoanActive, engine::kTrue);
    ASSERT_EQ(dialogs.shown().size(), 1U);
    EXPECT_EQ(dialogs.last().title, "RuftaSoft Loans office");
    EXPECT_EQ(dialogs.last().text,
              "On the TOP Right of your screen\r\nyou can see TAX, that's right!\r\n"
              "Recently you obtained a loan \r\nfrom RuftaSoft Loans Office and\r\n"
              "agreed to give your next winnings\r\nas BAD TAX and bank fee's. \r\n"
              "Don't forget, each time you win\r\n50% goes toward your repayments!\r\n");
    EXPECT_EQ(machine.Timer2->interval(), 0);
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
        dialogs.clear();
        bool pausedDuringMessage = false;
        dialogs.whileOpen = [&] { pausedDuringMessage = machine.Timer2->interval() == 0; };
        win(c.coins);
        settle();
        EXPECT_EQ(state.Bank, c.bankAfter) << c.what;
        EXPECT_EQ(state.LoanOwed, c.loanAfter) << c.what;
        EXPECT_EQ(state.TotalWins, c.coins) << c.what;
        EXPECT_EQ(state.WinAmount, 0) << c.what;
        EXPECT_EQ(dialogs.shown().size(), c.paidOff ? 1U : 0U) << c.what;
        if (c.paidOff) {
            EXPECT_EQ(dialogs.last().text,
                      "Your loan has been payed off. Thanks for your business");
            EXPECT_TRUE(pausedDuringMessage) << c.what;
            EXPECT_EQ(state.LoanActive, engine::kFalse) << c.what;
        }
        machine.unload();
    }
}

TEST_F(CountUp, RepaymentShowsWholeCoinsOfTheBank) {
    state.Bank = 10;
    state.LoanOwed = 100;
    state.LoanActive = engine::kTrue;
    win(3);
    clock.advance(50);
    EXPECT_EQ(state.Bank, 10.5);
    EXPECT_EQ(machine.Label8->caption(), " 10");
    EXPECT_EQ(machine.Label13->caption(), " 99");
}

TEST_F(CountUp, DropEffectReplaysAndEverySoundStopsWithTheLastCoin) {
    win(20); // a second at 20 coins a second; the drop effect lasts 400 ms
    sound::startCue(game.devices().MMControl2, "sequencer", "sndtwo.dat", 50);
    settle();
    int replays = 0;
    for (const auto& line : sent(game.devices().MMControl1)) {
        replays += line == "play drop.wav 0" ? 1 : 0;
    }
    EXPECT_GE(replays, 3);
    EXPECT_FALSE(game.devices().MMControl1.isOpen());
    EXPECT_FALSE(game.devices().MMControl2.isOpen());
}

TEST_F(CountUp, NeverRunsOnAnEmptyWin) {
    win(0);
    clock.advance(50);
    EXPECT_EQ(machine.Timer2->interval(), 0);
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
    clock.advance(50);
    EXPECT_EQ(state.WinAmount, 1);
    EXPECT_EQ(state.Bank, 11);
    EXPECT_EQ(state.TotalWins, 2);
    EXPECT_EQ(machine.Label3->caption(), " 1");
    settle();
    EXPECT_EQ(state.WinAmount, 0);
    EXPECT_EQ(state.Bank, 11);
    EXPECT_EQ(state.TotalWins, 3);
    EXPECT_EQ(state.TaxPending, engine::kFalse);
    EXPECT_EQ(machine.Label3->caption(), "TAX");
    EXPECT_EQ(machine.Timer2->interval(), 0);
    ASSERT_EQ(dialogs.shown().size(), 1U);
    EXPECT_EQ(dialogs.last().title, "RuftaSoft Loans office");
}

} // namespace
} // namespace ruftaslot::testing
