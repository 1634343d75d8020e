// SPDX-License-Identifier: GPL-3.0-or-later
#include "wagering/machine.h"
#include "wagering/money.h"

#include <algorithm>
#include <cmath>

namespace ruftaslot::wagering {

namespace {

// The three movements as loops over fixed steps: the picture grows from 500 to
// 1400 twips wide in steps of 0.1, slides right from 2000 to 2650 in steps of 0.1,
// then down from 1430 to 1600 in steps of 0.05.
constexpr std::int64_t kGrowSteps = 9000;
constexpr std::int64_t kRightSteps = 6500;
constexpr std::int64_t kDownSteps = 3400;
constexpr std::int64_t kIterations = (kGrowSteps + 1) + (kRightSteps + 1) + (kDownSteps + 1);
constexpr double kAspect = 1.56;

int twips(double value) { return static_cast<int>(std::lround(value)); }

} // namespace

bool isInsolvent(const engine::GameState& state) {
    return state.LoanOwed > kBankruptDebt && std::floor(state.Bank) < 1;
}

std::string bankruptStatement(double bank, double loanOwed) {
    const std::string lines[] = {"Your BankRupt",
                                 " Game Over",
                                 "_____________",
                                 " Your Bank ",
                                 numberForm(bank) + " Coins",
                                 " Your Loan ",
                                 numberForm(loanOwed) + " Coins",
                                 "_____________",
                                 " Your Debt ",
                                 numberForm(std::fabs(bank - loanOwed)) + " Coins",
                                 "_____________",
                                 " Like a'Bond'",
                                 " we will end ",
                                 "the game, and",
                                 "  give you a ",
                                 " clean slate "};
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Bankrupt: marks the player to be wiped, plays the bankrupt tune, hides the reels
// so "Your Bankrupt" shows, and sets the picture at its start.
void Machine::bankruptcyBegin(Outcome& outcome) {
    MachineView& view = m_session.view;
    m_state.GameCleared = engine::kTrue;
    outcome.play(engine::Cue::Bankrupt);
    view.reelsVisible = false;
    view.bankruptcyPlace = Place{2000, 1430, 500, twips(kAspect * 500)};
    view.bankruptcyShown = true;
    m_session.bankruptcyShowing = true;
    outcome.announcement = "Your Bankrupt.";
}

void Machine::showIteration(std::int64_t i) {
    Place& picture = *m_session.view.bankruptcyPlace;
    if (i <= kGrowSteps) {
        const double w = 500 + 0.1 * static_cast<double>(i);
        picture.height = twips(kAspect * w);
        picture.width = twips(w);
        return;
    }
    i -= kGrowSteps + 1;
    if (i <= kRightSteps) {
        picture.left = twips(2000 + 0.1 * static_cast<double>(i));
        return;
    }
    i -= kRightSteps + 1;
    picture.top = twips(1430 + 0.05 * static_cast<double>(std::min(i, kDownSteps)));
}

bool Machine::bankruptcyAdvance(std::int64_t elapsedMs) {
    if (!m_session.bankruptcyShowing) {
        return true;
    }
    const std::int64_t reached = elapsedMs >= kBankruptcyMs
                                     ? kIterations - 1
                                     : elapsedMs * (kIterations - 1) / kBankruptcyMs;
    // Each movement finishes before the next begins, even when a frame skips ahead.
    const Place& picture = *m_session.view.bankruptcyPlace;
    if (reached > kGrowSteps && picture.width < 1400) {
        showIteration(kGrowSteps);
    }
    if (reached > kGrowSteps + 1 + kRightSteps && picture.left < 2650) {
        showIteration(kGrowSteps + 1 + kRightSteps);
    }
    showIteration(reached);
    return reached >= kIterations - 1;
}

// The statement; once read, the greeting window for the next player.
Outcome Machine::bankruptcyFinish() {
    Outcome outcome;
    if (!m_session.bankruptcyShowing) {
        return outcome;
    }
    m_session.bankruptcyShowing = false;
    ask(outcome, Pending::BankruptStatement,
        {.text = bankruptStatement(m_state.Bank, m_state.LoanOwed), .title = "BankRupt"});
    return outcome;
}

Outcome Machine::bankruptcyAbandon() {
    Outcome outcome;
    if (m_session.bankruptcyShowing) {
        m_session.bankruptcyShowing = false;
        outcome.stop(engine::Device::MMControl2);
    }
    return outcome;
}

} // namespace ruftaslot::wagering
