// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace ruftaslot::toolkit {

class TimerHost;

// Ticks every interval milliseconds while the interval is above 0, through its host
// (Qt's event loop, or a test's manual clock). Setting the interval starts the count
// afresh. A tick never runs inside another tick of the same timer.
class Timer {
public:
    explicit Timer(TimerHost& host);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool running() const { return m_interval > 0; }

    // Called by the host when a tick falls due.
    void tick();

    std::function<void()> onTick;

private:
    TimerHost& m_host;
    int m_interval = 0;
    bool m_ticking = false;
};

} // namespace ruftaslot::toolkit
