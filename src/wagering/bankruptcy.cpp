#include "wagering/bankruptcy.h"

#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"
#include "wagering/money.h"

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

void BankruptcyDisplay::begin() {
    engine::GameState& state = m_desk.machine.state;
    forms::FrmRuftaSlot& form = m_desk.machine.form;
    state.GameCleared = engine::kTrue;
    sound::startCue(m_desk.machine.devices.MMControl2, sound::Cue::Bankrupt);
    for (auto* reel : form.Picture1) {
        reel->setVisible(false);
    }
    form.Image4->move(2000, 1430, 500, twips(kAspect * 500));
    form.Image4->setVisible(true);
}

void BankruptcyDisplay::showIteration(std::int64_t i) {
    auto& picture = *m_desk.machine.form.Image4;
    if (i <= kGrowSteps) {
        const double w = 500 + 0.1 * static_cast<double>(i);
        picture.setHeight(twips(kAspect * w));
        picture.setWidth(twips(w));
        return;
    }
    i -= kGrowSteps + 1;
    if (i <= kRightSteps) {
        picture.setLeft(twips(2000 + 0.1 * static_cast<double>(i)));
        return;
    }
    i -= kRightSteps + 1;
    picture.setTop(twips(1430 + 0.05 * static_cast<double>(std::min(i, kDownSteps))));
}

bool BankruptcyDisplay::advance(std::int64_t elapsedMs) {
    const std::int64_t reached =
        elapsedMs >= kDurationMs ? kIterations - 1 : elapsedMs * (kIterations - 1) / kDurationMs;
    // Each movement finishes before the next begins, even when a frame skips ahead.
    const auto& picture = *m_desk.machine.form.Image4;
    if (reached > kGrowSteps && picture.width() < 1400) {
        showIteration(kGrowSteps);
    }
    if (reached > kGrowSteps + 1 + kRightSteps && picture.left() < 2650) {
        showIteration(kGrowSteps + 1 + kRightSteps);
    }
    showIteration(reached);
    return reached >= kIterations - 1;
}

void BankruptcyDisplay::finish() {
    engine::GameState& state = m_desk.machine.state;
    forms::FrmRuftaSlot& form = m_desk.machine.form;
    m_desk.dialogs.message(bankruptStatement(state.Bank, state.LoanOwed), "BankRupt",
                           toolkit::Buttons::Ok);
    sound::stopCue(m_desk.machine.devices.MMControl2);
    for (auto* reel : form.Picture1) {
        reel->setVisible(true);
    }
    state.ChangingPlayer = engine::kTrue;
    if (m_desk.showGreeting) {
        m_desk.showGreeting();
    }
}

void BankruptcyDisplay::run() {
    begin();
    advance(kDurationMs);
    finish();
}

} // namespace ruftaslot::wagering
