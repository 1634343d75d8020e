// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/manual_clock.h"

#include "toolkit/timer.h"

namespace ruftaslot::testing {

void ManualClock::timerChanged(toolkit::Timer& timer) {
    if (timer.running()) {
        // Arming or re-arming counts from now and takes a fresh order number. A restarted timer
        // therefore falls behind timers armed earlier that share its due time.
        m_armed[&timer] = Armed{m_now + timer.interval(), m_nextOrder++};
    } else {
        m_armed.erase(&timer);
    }
}

void ManualClock::timerDestroyed(toolkit::Timer& timer) { m_armed.erase(&timer); }

void ManualClock::advance(std::int64_t ms) {
    // Each pass fires the earliest timer due at or before the target, breaking ties by the lowest
    // order. For example, a 100 ms timer armed at 0 fires at 100 and 200 during advance(250), and
    // the clock then reads 250.
    const std::int64_t target = m_now + ms;
    for (;;) {
        toolkit::Timer* next = nullptr;
        Armed best{};
        for (const auto& [timer, armed] : m_armed) {
            if (armed.due <= target && (next == nullptr || armed.due < best.due ||
                                        (armed.due == best.due && armed.order < best.order))) {
                next = timer;
                best = armed;
            }
        }
        if (next == nullptr) {
            break;
        }
        m_now = best.due;
        // The timer is re-armed before it ticks, so a tick that stops or restarts it replaces this
        // entry.
        m_armed[next] = Armed{best.due + next->interval(), m_nextOrder++};
        next->tick();
        // The tick may have stopped, restarted or destroyed timers; the map says which.
    }
    m_now = target;
}

} // namespace ruftaslot::testing
