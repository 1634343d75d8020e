// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace ruftaslot::toolkit {

class Timer;

// Milliseconds since some fixed moment.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

// Runs timers: told whenever a timer's interval changes.
class TimerHost {
public:
    virtual ~TimerHost() = default;
    virtual void timerChanged(Timer& timer) = 0;
    virtual void timerDestroyed(Timer& timer) = 0;
};

} // namespace ruftaslot::toolkit
