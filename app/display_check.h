// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct xcb_connection_t;

namespace ruftaslot::app {

// Whether the platform Qt is going to choose has a display that answers, found before
// Qt starts: Qt aborts when none does. The platforms are tried as Qt tries them
// (QT_QPA_PLATFORM's list, or Wayland when the session names one, then X): an X display
// must take a connection, a Wayland socket must take one and Qt must have its plugin;
// a platform without a display (offscreen, vnc, ...) is trusted.
class DisplayCheck {
public:
    DisplayCheck() = default;
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Checks once; true when a display answers. Otherwise problem() says what was
    // tried, for one line on standard error.
    bool check();
    const std::string& problem() const { return m_problem; }
    // Lets go of the X connection the check made and kept: held until Qt has its own,
    // so that a server that resets when its last client leaves (Xvfb without -noreset)
    // does not reset under Qt's first connection.
    void release();

private:
    bool reachable(const std::string& platform);

    xcb_connection_t* m_x = nullptr;
    std::string m_problem;
};

} // namespace ruftaslot::app
