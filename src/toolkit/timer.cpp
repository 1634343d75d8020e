// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/timer.h"

#include "toolkit/clock.h"
#include "toolkit/form.h"

namespace ruftaslot::toolkit {

Timer::Timer(std::string name, Form& form) : Control(ControlKind::Timer, std::move(name), form) {
    Control::setVisible(false);
}

Timer::~Timer() {
    if (m_host != nullptr) {
        m_host->timerDestroyed(*this);
    }
}

void Timer::setInterval(int ms) {
    m_interval = ms < 0 ? 0 : ms;
    changed();
    if (m_host != nullptr) {
        m_host->timerChanged(*this);
    }
}

bool Timer::running() const { return m_interval > 0 && form().loaded(); }

void Timer::tick() {
    if (m_ticking || !running() || !onTick) {
        return;
    }
    m_ticking = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_ticking};
    onTick();
}

void Timer::setHost(TimerHost* host) {
    if (m_host == host) {
        return;
    }
    if (m_host != nullptr) {
        m_host->timerDestroyed(*this);
    }
    m_host = host;
    if (m_host != nullptr) {
        m_host->timerChanged(*this);
    }
}

} // namespace ruftaslot::toolkit
