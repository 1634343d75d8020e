// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_timers.h"

#include "toolkit/timer.h"

#include <QTimer>

namespace ruftaslot::toolkit::qt {

// Both are defaulted here rather than in the header, where QTimer is only declared and the
// unique_ptr map could not destroy it.
QtTimerHost::QtTimerHost() = default;
QtTimerHost::~QtTimerHost() = default;

// A stopped timer keeps its QTimer, only stopped, for a later start; a running one gets a precise
// QTimer on its first start, then is restarted with its current interval at each change.
void QtTimerHost::timerChanged(Timer& timer) {
    if (!timer.running()) {
        if (auto found = m_timers.find(&timer); found != m_timers.end()) {
            found->second->stop();
        }
        return;
    }
    auto& qtimer = m_timers[&timer];
    if (!qtimer) {
        qtimer = std::make_unique<QTimer>();
        qtimer->setTimerType(Qt::PreciseTimer);
        Timer* control = &timer;
        QObject::connect(qtimer.get(), &QTimer::timeout, this, [control] { control->tick(); });
    }
    // Setting the interval starts the count afresh, as the manual clock does.
    qtimer->start(timer.interval());
}

// Erasing destroys the QTimer and its connection, so no timeout can reach the destroyed Timer
// through the captured pointer.
void QtTimerHost::timerDestroyed(Timer& timer) { m_timers.erase(&timer); }

} // namespace ruftaslot::toolkit::qt
