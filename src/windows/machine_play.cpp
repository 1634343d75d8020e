// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/machine_window.h"

namespace ruftaslot::windows {

namespace {

// Milliseconds between looks at the pace of a spin or of the bankruptcy display.
constexpr int kPaceInterval = 10;

} // namespace

void MachineWindow::wirePlay() {
    m_pace.onTick = [this] { onPaceTick(); };
    connect(Command1, &QPushButton::clicked, this, [this] { onPull(); });
    connect(Command3, &QPushButton::clicked, this, [this] { onBet(false); });
    connect(Command5, &QPushButton::clicked, this, [this] { onBet(true); });
    for (int i = 0; i < 4; ++i) {
        connect(Command2[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { onHold(i); });
    }
    Timer1->onTick = [this] {
        m_machine.blinkTick();
        refresh();
    };
    Timer2->onTick = [this] { present(m_machine.countUpTick()); };
}

void MachineWindow::onHold(int reel) {
    if (!accepts(Command2[static_cast<std::size_t>(reel)])) {
        return;
    }
    present(m_machine.hold(reel));
}

bool MachineWindow::busy() const {
    // Spinning reels or the bankruptcy display make the window busy, and a bet is then refused.
    return m_machine.spinning() || m_machine.session().bankruptcyShowing;
}

void MachineWindow::startPacing() {
    // The window looks as it is but takes no input until the display is over.
    setInputBlocked(true);
    // Every later tick measures elapsed time from this start.
    m_paceStart = m_needs.clock.nowMs();
    m_stepsShown = 0;
    m_pace.setInterval(kPaceInterval);
}

void MachineWindow::stopPacing() {
    // Interval 0 stops the pace ticks.
    m_pace.setInterval(0);
    setInputBlocked(false);
}

void MachineWindow::onPull() {
    if (!accepts(Command1)) {
        return;
    }
    wagering::Outcome outcome;
    m_machine.setDraws(m_needs.draws.current());
    // A pull that does not begin presents nothing and starts no pacing.
    if (!m_machine.pullBegin(outcome)) {
        return;
    }
    present(std::move(outcome));
    startPacing();
}

void MachineWindow::onBet(bool max) {
    if (!accepts(max ? Command5 : Command3) || busy()) {
        return;
    }
    m_lastBet = max ? Command5 : Command3;
    present(max ? m_machine.MaxBET() : m_machine.BET());
}

void MachineWindow::onPaceTick() {
    const std::int64_t elapsed = m_needs.clock.nowMs() - m_paceStart;
    if (m_machine.spinning()) {
        // Steps are counted against the clock, not the ticks: a late tick runs all the steps owed
        // so far, so the reels turn at kStepsPerSecond however often the timer fires.
        const auto due = static_cast<int>(elapsed * kStepsPerSecond / 1000);
        bool ended = false;
        while (m_stepsShown < due && !ended) {
            ended = m_machine.pullStep();
            ++m_stepsShown;
        }
        // Not finished yet: the steps taken are shown and the next tick continues.
        if (!ended) {
            refresh();
            return;
        }
        stopPacing();
        present(m_machine.pullFinish());
        // A close asked for while the reels turned is honoured now they stand.
        if (takeCloseRequest()) {
            userClose();
        }
        return;
    }
    if (m_machine.session().bankruptcyShowing) {
        // The display is driven by the time since pacing started; true means it has run to its
        // end.
        const bool done = m_machine.bankruptcyAdvance(elapsed);
        refresh();
        if (!done) {
            return;
        }
        stopPacing();
        // The display ends by going back to the greeting window, which closes this one.
        present(m_machine.bankruptcyFinish());
        return;
    }
    // With nothing left to pace, the ticks stop and input comes back.
    stopPacing();
}

} // namespace ruftaslot::windows
