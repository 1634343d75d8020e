// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/control.h"

#include <functional>

namespace ruftaslot::toolkit {

class TimerHost;

// A timer control: ticks every interval milliseconds while the interval is above
// 0 and its form is loaded. A tick never runs inside another tick of the same timer.
class Timer : public Control {
public:
    Timer(std::string name, Form& form);
    ~Timer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool running() const;

    // Called by the host when a tick falls due.
    void tick();
    bool ticking() const { return m_ticking; }

    void setHost(TimerHost* host);

    std::function<void()> onTick;

private:
    int m_interval = 0;
    bool m_ticking = false;
    TimerHost* m_host = nullptr;
};

} // namespace ruftaslot::toolkit
