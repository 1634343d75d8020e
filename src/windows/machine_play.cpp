// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/machine_window.h"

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
            m_machine.hold(i);
            refresh();
        };
    }
    m_form.Timer1->onTick = [this] {
        m_machine.blinkTick();
        refresh();
    };
    m_form.Timer2->onTick = [this] { show(m_machine.countUpTick()); };
}

bool MachineWindow::busy() const {
    return m_machine.spinning() || m_machine.session().bankruptcyShowing;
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
    wagering::Outcome outcome;
    m_machine.setDraws(m_needs.draws.current());
    if (!m_machine.pullBegin(outcome)) {
        return;
    }
    show(std::move(outcome));
    startPacing();
}

void MachineWindow::onBet(bool max) {
    if (busy()) {
        return;
    }
    show(max ? m_machine.MaxBET() : m_machine.BET());
}

void MachineWindow::onPaceTick() {
    const std::int64_t elapsed = m_needs.clock.nowMs() - m_paceStart;
    if (m_machine.spinning()) {
        const auto due = static_cast<int>(elapsed * kStepsPerSecond / 1000);
        bool ended = false;
        while (m_stepsShown < due && !ended) {
            ended = m_machine.pullStep();
            ++m_stepsShown;
        }
        if (!ended) {
            refresh();
            return;
        }
        stopPacing();
        show(m_machine.pullFinish());
        // A close asked for while the reels turned is honoured now they stand.
        if (m_form.takeCloseRequest()) {
            m_form.userClose();
        }
        return;
    }
    if (m_machine.session().bankruptcyShowing) {
        const bool done = m_machine.bankruptcyAdvance(elapsed);
        refresh();
        if (!done) {
            return;
        }
        stopPacing();
        // The display ends by going back to the greeting window, which closes this one.
        show(m_machine.bankruptcyFinish());
        return;
    }
    stopPacing();
}

} // namespace ruftaslot::windows
