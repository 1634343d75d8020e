#include "wagering/loan.h"

#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"
#include "wagering/money.h"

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
    if (!(amount > 0)) {
        return 0;
    }
    return amount > kLoanCap ? kLoanCap : amount;
}

void Loan(Desk& desk) {
    engine::GameState& state = desk.machine.state;
    forms::FrmRuftaSlot& form = desk.machine.form;
    sound::MMControl& tunes = desk.machine.devices.MMControl2;
    sound::startCue(tunes, sound::Cue::NoMoney);
    if (desk.dialogs.message(kQuestion, "No Money", toolkit::Buttons::YesNo) !=
        toolkit::Answer::No) {
        const double amount = loanAmount(desk.dialogs.input(kTerms, "RuftaSoft Loan Office", "0"));
        if (amount != 0) {
            state.LoanOwed += amount;
            state.Bank += amount;
            state.LoanActive = engine::kTrue;
            state.TaxPending = engine::kTrue;
        }
        form.Label13->setCaption(numberForm(state.LoanOwed));
        form.Label8->setCaption(numberForm(state.Bank));
    }
    sound::stopCue(tunes);
}

} // namespace ruftaslot::wagering
