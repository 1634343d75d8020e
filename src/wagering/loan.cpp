// SPDX-License-Identifier: GPL-3.0-or-later
#include "wagering/loan.h"
#include "wagering/machine.h"
#include "wagering/money.h"
#include "wagering/speech.h"

namespace ruftaslot::wagering {

namespace {

const char* const kQuestion =
    "You don't have enough money to make that BET!\r\nWould you like a loan?";

const char* const kTerms =
    "1) Upon recieving your loan you agree to pay 50% of each win towards the Re-payments of "
    "your loan until it's payed off.\r\n"
    "2) The first WIN you get after recieving your loan will be given to the bank.. This is "
    "called Bank fees and BAD tax.\r\n"
    "3) The MAX amount you may lend at a time is 200 coins.\r\n"
    "4) If you owe the bank more than 200 coins and your Cash-on-hand is nil, I will declair "
    "you BANKRUPT!\r\n"
    "\r\n"
    "5) Enter the value zero if you do not agree to these terms";

} // namespace

double loanAmount(const std::string& answer) {
    const double amount = leadingNumber(answer);
    // Zero, negative and non-numeric answers all decline: "-5" reads as -5 and "abc" as 0, and
    // both return 0.
    if (!(amount > 0)) {
        return 0;
    }
    // Anything above the cap lends the cap: "350" lends 200, while "150.5" lends 150.5.
    return amount > kLoanCap ? kLoanCap : amount;
}

// The loan office: the no-money tune, the question, the terms, and a loan of up to
// 200 coins that the next win pays tax on and later wins repay by half.
void Machine::Loan(Outcome& outcome) {
    outcome.play(engine::Cue::NoMoney);
    // The reply comes back through answer() with LoanQuestion pending, which passes it on to
    // answerLoan.
    ask(outcome, Pending::LoanQuestion,
        {.text = kQuestion, .title = "No Money", .buttons = Buttons::YesNo});
}

void Machine::answerLoan(Outcome& outcome, Pending pending, Answer answer,
                         const std::string& typed) {
    engine::GameState& s = m_state;
    // Any answer but No moves on to the terms input box, whose reply returns here as LoanTerms.
    if (pending == Pending::LoanQuestion && answer != Answer::No) {
        ask(outcome, Pending::LoanTerms,
            {.input = true, .text = kTerms, .title = "RuftaSoft Loan Office", .defaultText = "0"});
        return;
    }
    if (pending == Pending::LoanTerms) {
        const double amount = loanAmount(typed);
        if (amount != 0) {
            // The loan raises debt and bank alike: 200 coins on an empty bank shows bank 200 and
            // owed 200. TaxPending marks the next win for the tax.
            s.LoanOwed += amount;
            s.Bank += amount;
            s.LoanActive = engine::kTrue;
            s.TaxPending = engine::kTrue;
        }
        m_session.view.loan = numberForm(s.LoanOwed);
        m_session.view.bank = numberForm(s.Bank);
        if (amount != 0) {
            outcome.announcement =
                "Loan " + coinsSaid(amount) + ". " + owedSaid(s) + ". " + bankSaid(s) + ".";
        }
    }
    // Reached on No to the question and after the terms, accepted or declined, so MMControl2 is
    // stopped on each of those paths.
    outcome.stop(engine::Device::MMControl2);
}

} // namespace ruftaslot::wagering
