// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/core_game.h"
#include "wagering/loan.h"

#include <gtest/gtest.h>

namespace ruftaslot::testing {
namespace {

// The fixture reaches the loan office by pressing BET with a bank below one coin.
class LoanOffice : public ::testing::Test, public CoreGame {
protected:
    // BET with an empty bank, answering Yes and typing the answer.
    void borrow(const std::string& typed) {
        // The answer and the typed text are queued before the press, because both boxes are asked
        // during bet().
        answer(wagering::Answer::Yes);
        type(typed);
        bet();
    }
};

// The table shows how answers are read. A leading decimal number is taken after any blanks, and
// spaces inside it are skipped ("1 50" → 150). Reading stops at an exponent or comma. Negatives,
// nan and inf lend 0, and anything above 200 is cut to 200.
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
        // Only the first 20 characters are printed, so the 400-character rows stay readable.
        EXPECT_EQ(wagering::loanAmount(c.answer), c.lent) << "'" << c.answer.substr(0, 20) << "'";
    }
}

TEST_F(LoanOffice, AsksThenLendsAndSetsBothFlags) {
    load();
    borrow("50");
    // One press raises two boxes: the Yes/No question, then the terms with an input field
    // defaulting to "0".
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].title, "No Money");
    EXPECT_EQ(boxes[0].text,
              "You don't have enough money to make that BET!\r\nWould you like a loan?");
    EXPECT_EQ(boxes[0].buttons, wagering::Buttons::YesNo);
    EXPECT_FALSE(boxes[0].input);
    const auto& terms = boxes[1];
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
    // Borrowing and betting are separate presses; this one leaves the bet at 0.
    EXPECT_EQ(state.Bet, 0) << "the press that borrows bets nothing";
    EXPECT_EQ(view().loan, " 50");
    EXPECT_EQ(view().bank, " 50");
    EXPECT_EQ(sounds(engine::Device::MMControl2),
              (std::vector<std::string>{"play sndfive.dat 475", "stop"}));
    EXPECT_TRUE(sounds(engine::Device::MMControl1).empty());
}

TEST_F(LoanOffice, DecliningChangesNothing) {
    const std::string answers[] = {"0", "", "abc", "-5"};
    load();
    // The first press declines at the No Money box, so no office box follows it.
    answer(wagering::Answer::No);
    bet();
    // Each typed answer here lends 0, so none of the four sets a flag or moves the bank.
    for (const auto& typed : answers) {
        borrow(typed);
    }
    EXPECT_EQ(state.Bank, 0);
    EXPECT_EQ(state.LoanOwed, 0);
    EXPECT_EQ(state.LoanActive, engine::kFalse);
    EXPECT_EQ(state.TaxPending, engine::kFalse);
    EXPECT_EQ(titles(), (std::vector<std::string>{"No Money", "No Money", "RuftaSoft Loan Office",
                                                  "No Money", "RuftaSoft Loan Office", "No Money",
                                                  "RuftaSoft Loan Office", "No Money",
                                                  "RuftaSoft Loan Office"}));
    // Every tune the office starts is stopped.
    std::vector<std::string> tunes;
    // Five presses reach the No Money box and each plays and stops the tune once, including the
    // declined one.
    for (int office = 0; office < 5; ++office) {
        tunes.insert(tunes.end(), {"play sndfive.dat 475", "stop"});
    }
    EXPECT_EQ(sounds(engine::Device::MMControl2), tunes);
}

TEST_F(LoanOffice, TheOfficeLendsTheLeadingDecimalNumberCutTo200) {
    const struct {
        std::string answer;
        double lent;
    } kCases[] = {{"2e5", 2}, {std::string(400, '9'), 200}};
    load();
    double owed = 0;
    for (const auto& c : kCases) {
        // The bank is emptied before each borrowing so the press goes to the office. The amounts
        // owed add up: 2, then 202.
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
    load();
    // 250 is cut to 200. Bank 0.5 → 200.5, and the loan 30 → 230 with the tax flag set again.
    borrow("250");
    EXPECT_EQ(state.Bank, 200.5);
    EXPECT_EQ(state.LoanOwed, 230);
    EXPECT_EQ(state.TaxPending, engine::kTrue);
    EXPECT_EQ(view().bank, " 200.5");
    EXPECT_EQ(view().loan, " 230");
}

} // namespace
} // namespace ruftaslot::testing
