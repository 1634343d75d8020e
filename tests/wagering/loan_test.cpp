#include "support/game_fixture.h"
#include "wagering/loan.h"

namespace ruftaslot::testing {
namespace {

class LoanOffice : public GameFixture {
protected:
    // BET with an empty bank, answering Yes and typing the answer.
    void borrow(const std::string& answer) {
        dialogs.answer(toolkit::Answer::Yes);
        dialogs.type(answer);
        bet();
    }
};

TEST(LoanAmount, WhatEachAnswerLends) {
    const struct {
        std::string answer;
        double lent;
    } kCases[] = {
        {"", 0},
        {"0", 0},
        {"abc", 0},
        {"12.5", 12.5},
        {"  7", 7},
        {"7abc", 7},
        {"-5", 0},
        {"1e400", 1},
        {"2e5", 2},
        {"1 e 2", 1},
        {"nan", 0},
        {"inf", 0},
        {"250", 200},
        {"200", 200},
        {"200.5", 200},
        {"1 50", 150},
        {"1e2", 1},
        {".5", 0.5},
        {"+30", 30},
        {"-0", 0},
        {std::string(400, '9'), 200},
        {"1" + std::string(400, '0') + ".5", 200},
        {"-" + std::string(400, '9'), 0},
        {"12,5", 12},
        {"\t42", 42},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(wagering::loanAmount(c.answer), c.lent) << "'" << c.answer.substr(0, 20) << "'";
    }
}

TEST_F(LoanOffice, AsksThenLendsAndSetsBothFlags) {
    openMachine();
    borrow("50");
    ASSERT_EQ(dialogs.shown().size(), 2U);
    EXPECT_EQ(dialogs.shown()[0].title, "No Money");
    EXPECT_EQ(dialogs.shown()[0].text,
              "You don't have enough money to make that BET!\r\nWould you like a loan?");
    EXPECT_EQ(dialogs.shown()[0].buttons, toolkit::Buttons::YesNo);
    const auto& terms = dialogs.shown()[1];
    EXPECT_TRUE(terms.input);
    EXPECT_EQ(terms.title, "RuftaSoft Loan Office");
    EXPECT_EQ(terms.defaultText, "0");
    EXPECT_EQ(terms.text,
              "1) Upon recieving your loan you agree to pay 50% of each win towards the "
              "Re-payments of your loan until it's payed off.\r\n2) The first WIN you get after "
              "recieving your loan will be given to the bank.. This is called Bank fees and BAD "
              "tax.\r\n3) The MAX amount you may lend at a time is 200 coins.\r\n4) If you owe the "
              "bank more than 200 coins and your Cash-on-hand is nil, I will declair you "
              "BANKRUPT!\r\n\r\n5) Enter the value zero if you do not agree to these terms");
    EXPECT_EQ(state.Bank, 50);
    EXPECT_EQ(state.LoanOwed, 50);
    EXPECT_EQ(state.LoanActive, engine::kTrue);
    EXPECT_EQ(state.TaxPending, engine::kTrue);
    EXPECT_EQ(state.Bet, 0) << "the press that borrows bets nothing";
    EXPECT_EQ(machine.Label13->caption(), " 50");
    EXPECT_EQ(machine.Label8->caption(), " 50");
    EXPECT_EQ(sent(game.devices().MMControl2),
              (std::vector<std::string>{"open sndfive.dat 0", "play sndfive.dat 475",
                                        "stop sndfive.dat 475", "close sndfive.dat 475"}));
}

TEST_F(LoanOffice, DecliningChangesNothing) {
    const std::string answers[] = {"0", "", "abc", "-5"};
    openMachine();
    dialogs.answer(toolkit::Answer::No);
    bet();
    for (const auto& answer : answers) {
        borrow(answer);
    }
    EXPECT_EQ(state.Bank, 0);
    EXPECT_EQ(state.LoanOwed, 0);
    EXPECT_EQ(state.LoanActive, engine::kFalse);
    EXPECT_EQ(state.TaxPending, engine::kFalse);
    EXPECT_FALSE(game.devices().MMControl2.isOpen());
}

TEST_F(LoanOffice, TheOfficeLendsTheLeadingDecimalNumberCutTo200) {
    const struct {
        std::string answer;
        double lent;
    } kCases[] = {{"2e5", 2}, {std::string(400, '9'), 200}};
    openMachine();
    double owed = 0;
    for (const auto& c : kCases) {
        state.Bank = 0;
        borrow(c.answer);
        owed += c.lent;
        EXPECT_EQ(state.Bank, c.lent) << c.answer.substr(0, 20);
        EXPECT_EQ(state.LoanOwed, owed) << c.answer.substr(0, 20);
    }
}

TEST_F(LoanOffice, LoansAddUpAndTheHalfCoinShows) {
    state.Bank = 0.5;
    state.LoanOwed = 30;
    state.LoanActive = engine::kTrue;
    openMachine();
    borrow("250");
    EXPECT_EQ(state.Bank, 200.5);
    EXPECT_EQ(state.LoanOwed, 230);
    EXPECT_EQ(state.TaxPending, engine::kTrue);
    EXPECT_EQ(machine.Label8->caption(), " 200.5");
    EXPECT_EQ(machine.Label13->caption(), " 230");
}

} // namespace
} // namespace ruftaslot::testing
