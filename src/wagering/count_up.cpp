#include "wagering/count_up.h"

#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"
#include "wagering/money.h"

#include <cmath>

namespace ruftaslot::wagering {

namespace {

const char* const kTaxMessage = "On the TOP Right of your screen\r\n"
                                "you can see TAX, that's right!\r\n"
                                "Recently you obtained a loan \r\n"
                                "from RuftaSoft Loans Office and\r\n"
                                "agreed to give your next winnings\r\n"
                                "as BAD TAX and bank fee's. \r\n"
                                "Don't forget, each time you win\r\n"
                                "50% goes toward your repayments!\r\n";

const char* const kPaidOff = "Your loan has been payed off. Thanks for your business";
const char* const kLoansOffice = "RuftaSoft Loans office";

struct CountUp {
    Desk& desk;
    bool quiet; // no replays, no messages: the window is closing

    engine::GameState& state() { return desk.machine.state; }
    forms::FrmRuftaSlot& form() { return desk.machine.form; }

    void buttons(bool enabled) {
        form().Command5->setEnabled(enabled);
        form().Command3->setEnabled(enabled);
    }

    void statistics(bool wholeBank) {
        engine::GameState& s = state();
        form().Label17->setCaption(hitRateCaption(s.TotalWins, s.TotalBets));
        form().Label11->setCaption(numberForm(s.TotalBets));
        form().Label12->setCaption(numberForm(s.TotalWins));
        form().Label13->setCaption(numberForm(std::floor(s.LoanOwed)));
        form().Label8->setCaption(numberForm(wholeBank ? std::floor(s.Bank) : s.Bank));
    }

    void stopSounds(bool dropFirst) {
        sound::MMControl& drop = desk.machine.devices.MMControl1;
        sound::MMControl& tunes = desk.machine.devices.MMControl2;
        if (dropFirst) {
            sound::stopCue(drop);
            sound::stopCue(tunes);
        } else {
            sound::stopCue(tunes);
            sound::stopCue(drop);
        }
    }

    void end(bool dropFirst) {
        buttons(true);
        form().Timer2->setInterval(0);
        stopSounds(dropFirst);
    }

    // Shows a message with the count-up paused, so no tick runs meanwhile.
    void tell(const char* text) {
        if (quiet) {
            return;
        }
        const int interval = form().Timer2->interval();
        form().Timer2->setInterval(0);
        desk.dialogs.message(text, kLoansOffice, toolkit::Buttons::Ok);
        if (interval > 0 && state().WinAmount > 0) {
            form().Timer2->setInterval(interval);
        }
    }

    void counter() {
        const double count = leadingNumber(form().Label3->caption());
        form().Label3->setCaption(numberForm(count + 1));
    }

    void tick() {
        engine::GameState& s = state();
        if (s.WinAmount <= 0) {
            end(true);
            return;
        }
        if (!quiet) {
            sound::MMControl& drop = desk.machine.devices.MMControl1;
            if (drop.Position() == drop.Length()) {
                drop.Command("stop");
                drop.From = 0;
                drop.Command("play");
            }
        }
        // Three steps in turn, each only while a coin is left. With the flags as the
        // loan office leaves them one step runs a tick; a damaged file with the tax
        // flag alone still reaches the end, since every step takes a coin.
        if (s.TaxPending != engine::kFalse && s.WinAmount > 0) {
            buttons(false);
            form().Label3->setCaption("TAX");
            engine::addCoins(s.TotalWins, 1);
            statistics(false);
            s.WinAmount -= 1;
            if (s.WinAmount == 0) {
                buttons(true);
                s.TaxPending = engine::kFalse;
                form().Timer2->setInterval(0);
                sound::stopCue(desk.machine.devices.MMControl2);
                sound::stopCue(desk.machine.devices.MMControl1);
                tell(kTaxMessage);
                return;
            }
        }
        if (s.LoanActive == engine::kFalse && s.WinAmount > 0) {
            buttons(false);
            counter();
            s.Bank += 1;
            engine::addCoins(s.TotalWins, 1);
            statistics(false);
            s.WinAmount -= 1;
            if (s.WinAmount == 0) {
                end(true);
            }
        }
        if (s.LoanActive != engine::kFalse && s.TaxPending == engine::kFalse && s.WinAmount > 0) {
            buttons(false);
            s.Bank += 0.5;
            counter();
            engine::addCoins(s.TotalWins, 1);
            s.LoanOwed -= 0.5;
            if (s.LoanOwed < 1) {
                s.LoanOwed = 0;
                tell(kPaidOff);
                s.TaxPending = engine::kFalse;
                s.LoanActive = engine::kFalse;
                s.Bank = std::floor(s.Bank);
            }
            statistics(true);
            s.WinAmount -= 1;
            if (s.WinAmount == 0) {
                end(true);
            }
        }
    }
};

} // namespace

void countUpTick(Desk& desk) { CountUp{desk, false}.tick(); }

void countRestAtOnce(Desk& desk) {
    CountUp countUp{desk, true};
    while (desk.machine.state.WinAmount > 0) {
        countUp.tick();
    }
    if (desk.machine.form.Timer2->interval() > 0) {
        countUp.end(true);
    }
}

} // namespace ruftaslot::wagering
