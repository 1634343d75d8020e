// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/clock.h"

#include <QElapsedTimer>
#include <QObject>

#include <map>
#include <memory>

class QTimer;

namespace ruftaslot::toolkit::qt {

// Milliseconds since the clock was made, from a monotonic Qt timer.
class QtClock : public Clock {
public:
    QtClock() { m_elapsed.start(); }
    std::int64_t nowMs() const override { return m_elapsed.elapsed(); }

private:
    QElapsedTimer m_elapsed;
};

// Runs the timer controls on Qt's event loop with precise timers.
class QtTimerHost : public QObject, public TimerHost {
public:
    QtTimerHost();
    ~QtTimerHost() override;
    void timerChanged(Timer& timer) override;
    void timerDestroyed(Timer& timer) override;

private:
    std::map<Timer*, std::unique_ptr<QTimer>> m_timers;
};

} // namespace ruftaslot::toolkit::qt
