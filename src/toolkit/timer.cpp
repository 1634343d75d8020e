// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/timer.h"

#include "toolkit/clock.h"

namespace ruftaslot::toolkit {

// Reports interval changes and its own destruction to the host, and runs onTick on each host tick,
// never inside another tick of this timer.
Timer::Timer(TimerHost& host) : m_host(host) {}

Timer::~Timer() { m_host.timerDestroyed(*this); }

void Timer::setInterval(int ms) {
    m_interval = ms < 0 ? 0 : ms;
    m_host.timerChanged(*this);
}

void Timer::tick() {
    if (m_ticking || !running() || !onTick) {
        return;
    }
    m_ticking = true;
    // Clears m_ticking on every exit from tick, even when onTick throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_ticking};
    onTick();
}

} // namespace ruftaslot::toolkit
