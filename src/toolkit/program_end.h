// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace ruftaslot::toolkit {

// The end of the program: asked for once by whatever ends it (the game's way out, a
// signal, a window closed), carried out by onEnd, which the program sets (the windows
// go and the event loop ends once control returns to it).
class ProgramEnd {
public:
    // Only the first call counts.
    void endProgram();
    bool ended() const { return m_ended; }
    std::function<void()> onEnd;

private:
    bool m_ended = false;
};

} // namespace ruftaslot::toolkit
