// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/clock.h"

#include <cstdint>
#include <map>

namespace ruftaslot::testing {

// A clock that moves only when told to, and fires the timers that fall due on the
// way, in time order (ties in the order the timers were armed).
class ManualClock : public toolkit::Clock, public toolkit::TimerHost {
public:
    std::int64_t nowMs() const override { return m_now; }

    // Moves time forward by ms, firing every tick that falls due.
    void advance(std::int64_t ms);

    void timerChanged(toolkit::Timer& timer) override;
    void timerDestroyed(toolkit::Timer& timer) override;

private:
    struct Armed {
        std::int64_t due = 0;
        std::uint64_t order = 0;
    };
    std::int64_t m_now = 0;
    std::uint64_t m_nextOrder = 0;
    std::map<toolkit::Timer*, Armed> m_armed;
};

} // namespace ruftaslot::testing
