#include "windows/machine_window.h"

#include "engine/holds.h"
#include "wagering/betting.h"
#include "wagering/count_up.h"

namespace ruftaslot::windows {

namespace {

constexpr int kPaceInterval = 10;

} // namespace

void MachineWindow::wirePlay() {
    m_pace = &m_form.add<toolkit::Timer>("Pace");
    m_pace->onTick = [this] { onPaceTick(); };
    m_form.Command1->onClick = [this] { onPull(); };
    m_form.Command3->onClick = [this] { onBet(false); };
    m_form.Command5->onClick = [this] { onBet(true); };
    for (int i = 0; i < 4; ++i) {
        m_form.Command2[static_cast<std::size_t>(i)]->onClick = [this, i] {
            engine::holdClick(m_form, i);
        };
    }
    m_form.Timer1->onTick = [this] { m_lamps.blinkTick(); };
    m_form.Timer2->onTick = [this] {
        wagering::Desk d = desk();
        wagering::countUpTick(d);
    };
}

bool MachineWindow::busy() const {
    return (m_pull && m_pull->spinning()) || m_bankruptcy.has_value();
}

void MachineWindow::startPacing() {
    // The window looks as it is but takes no input until the display is over.
    m_form.setInputBlocked(true);
    m_paceStart = m_needs.clock.nowMs();
    m_stepsShown = 0;
    m_pace->setInterval(kPaceInterval);
}

void MachineWindow::stopPacing() {
    m_pace->setInterval(0);
    m_form.setInputBlocked(false);
}

void MachineWindow::onPull() {
    if (busy() || m_form.Timer2->interval() > 0) {
        return;
    }
    m_pull.emplace(machine());
    if (!m_pull->begin()) {
        m_pull.reset();
        return;
    }
    m_unpulled = {};
    startPacing();
}

void MachineWindow::onBet(bool max) {
    if (busy()) {
        return;
    }
    wagering::Desk d = desk();
    const wagering::BetResult result = max ? wagering::MaxBET(d) : wagering::BET(d);
    m_unpulled += result.took;
    if (!result.bankrupt) {
        return;
    }
    m_bankruptDesk.emplace(desk());
    m_bankruptcy.emplace(*m_bankruptDesk);
    m_bankruptcy->begin();
    startPacing();
}

void MachineWindow::onPaceTick() {
    const std::int64_t elapsed = m_needs.clock.nowMs() - m_paceStart;
    if (m_pull && m_pull->spinning()) {
        const auto due = static_cast<int>(elapsed * kStepsPerSecond / 1000);
        bool ended = false;
        while (m_stepsShown < due && !ended) {
            ended = m_pull->step();
            ++m_stepsShown;
        }
        if (ended) {
            stopPacing();
            m_pull->finish();
        }
        return;
    }
    if (m_bankruptcy) {
        if (!m_bankruptcy->advance(elapsed)) {
            return;
        }
        stopPacing();
        // The display ends by going back to the greeting window, which closes this one.
        auto display = std::move(*m_bankruptcy);
        m_bankruptcy.reset();
        display.finish();
        return;
    }
    stopPacing();
}

void MachineWindow::finishCountUp() {
    if (m_pull && m_pull->spinning()) {
        stopPacing();
        m_pull->settle();
    }
    wagering::Desk d = desk();
    wagering::countRestAtOnce(d);
}

} // namespace ruftaslot::windows
