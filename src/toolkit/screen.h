// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ruftaslot::toolkit {

class TimerHost;

// The desktop the windows stand on, at the game's scale: its free area in twips
// (640 x 480 pixels, 9600 x 7200 twips, unless told otherwise), and the host that runs
// the windows' timers.
class Screen {
public:
    explicit Screen(TimerHost& timers, int widthTwips = 9600, int heightTwips = 7200)
        : m_timers(timers), m_width(widthTwips), m_height(heightTwips) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }

    TimerHost& timers() const { return m_timers; }

private:
    TimerHost& m_timers;
    int m_width;
    int m_height;
};

} // namespace ruftaslot::toolkit
