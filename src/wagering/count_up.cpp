// SPDX-License-Identifier: GPL-3.0-or-later
#include "wagering/machine.h"
#include "wagering/money.h"
#include "wagering/speech.h"

#include <cmath>

namespace ruftaslot::wagering {

namespace {

using engine::Device;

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

} // namespace

void Machine::showCountStatistics(bool wholeBank) {
    const engine::GameState& s = m_state;
    MachineView& view = m_session.view;
    view.hitRate = hitRateCaption(s.TotalWins, s.TotalBets);
    view.totalBets = numberForm(s.TotalBets);
    view.totalWins = numberForm(s.TotalWins);
    view.loan = numberForm(std::floor(s.LoanOwed));
    view.bank = numberForm(wholeBank ? std::floor(s.Bank) : s.Bank);
}

// The last coin: BET and MaxBET back, the count-up and its sounds stopped.
void Machine::endCountUp(Outcome& outcome) {
    m_session.view.betEnabled = true;
    m_session.view.maxBetEnabled = true;
    m_session.countingUp = false;
    outcome.stop(Device::MMControl1);
    outcome.stop(Device::MMControl2);
    outcome.announcement = "Counted. " + bankSaid(m_state) + ".";
    // Repaid coins change the debt: said once the count is over.
    if (m_state.LoanOwed != m_session.owedBeforeCount) {
        outcome.announcement +=
            m_state.LoanOwed > 0 ? " " + owedSaid(m_state) + "." : std::string(" Loan paid off.");
    }
}

Outcome Machine::countUpTick() {
    Outcome outcome;
    if (m_session.pending == Pending::None) {
        countTick(outcome, false);
    }
    return outcome;
}

// One coin of the win into the bank, to the loan office as tax, or half and half
// while a loan is repaid. A quiet tick (the window is closing) replays no sound and
// shows no box. A message box stops the count-up while it is open; a tick with no
// coins left only ends the count-up.
void Machine::countTick(Outcome& outcome, bool quiet) {
    engine::GameState& s = m_state;
    MachineView& view = m_session.view;
    const auto buttons = [&view](bool enabled) {
        view.betEnabled = enabled;
        view.maxBetEnabled = enabled;
    };
    const auto counter = [&] {
        m_session.counter += 1;
        view.winnerCounter = numberForm(m_session.counter);
    };
    if (s.WinAmount <= 0) {
        endCountUp(outcome);
        return;
    }
    if (!quiet) {
        outcome.sounds.push_back(engine::SoundCommand::replayIfEnded(Device::MMControl1));
    }
    // Three steps in turn, each only while a coin is left. With the flags as the
    // loan office leaves them one step runs a tick; a damaged file with the tax
    // flag alone still reaches the end, since every step takes a coin.
    if (s.TaxPending != engine::kFalse && s.WinAmount > 0) {
        buttons(false);
        view.winnerCounter = "TAX";
        m_session.counter = 0;
        engine::addCoins(s.TotalWins, 1);
        showCountStatistics(false);
        s.WinAmount -= 1;
        if (s.WinAmount == 0) {
            buttons(true);
            s.TaxPending = engine::kFalse;
            m_session.countingUp = false;
            outcome.stop(Device::MMControl2);
            outcome.stop(Device::MMControl1);
            if (!quiet) {
                m_session.countingBeforeBox = false;
                ask(outcome, Pending::TaxNotice, {.text = kTaxMessage, .title = kLoansOffice});
            }
            return;
        }
    }
    if (s.LoanActive == engine::kFalse && s.WinAmount > 0) {
        buttons(false);
        counter();
        s.Bank += 1;
        engine::addCoins(s.TotalWins, 1);
        showCountStatistics(false);
        s.WinAmount -= 1;
        if (s.WinAmount == 0) {
            endCountUp(outcome);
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
            if (!quiet) {
                m_session.countingBeforeBox = m_session.countingUp;
                m_session.countingUp = false;
                ask(outcome, Pending::PaidOff, {.text = kPaidOff, .title = kLoansOffice});
                return;
            }
            afterPaidOff(outcome);
            return;
        }
        showCountStatistics(true);
        s.WinAmount -= 1;
        if (s.WinAmount == 0) {
            endCountUp(outcome);
        }
    }
}

// The rest of the tick that repaid the loan, once the player has read so.
void Machine::afterPaidOff(Outcome& outcome) {
    engine::GameState& s = m_state;
    s.TaxPending = engine::kFalse;
    s.LoanActive = engine::kFalse;
    s.Bank = std::floor(s.Bank);
    showCountStatistics(true);
    s.WinAmount -= 1;
    if (s.WinAmount == 0) {
        endCountUp(outcome);
    }
}

void Machine::countRestAtOnce(Outcome& outcome) {
    while (m_state.WinAmount > 0) {
        countTick(outcome, true);
    }
    if (m_session.countingUp) {
        endCountUp(outcome);
    }
}

} // namespace ruftaslot::wagering
