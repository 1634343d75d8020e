// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/dialogs.h"

namespace ruftaslot::windows {

// The boxes the game shows, passed on to the platform's, until the program is told
// to end without the player (a signal, the end of the desktop session). From then
// on a box is answered at once, unseen, with the answer that changes nothing (No,
// OK, nothing typed), and a box open at that moment counts as so answered once it
// has closed.
class EndingDialogs : public toolkit::Dialogs {
public:
    explicit EndingDialogs(toolkit::Dialogs& shown) : m_shown(shown) {}

    wagering::Answer message(const std::string& text, const std::string& title,
                             wagering::Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;

    void decline() { m_declining = true; }
    bool declining() const { return m_declining; }
    // Whether a box is open: the handler that opened it has not returned yet.
    bool boxOpen() const { return m_open > 0; }

private:
    toolkit::Dialogs& m_shown;
    bool m_declining = false;
    int m_open = 0;
};

} // namespace ruftaslot::windows
