// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ending_dialogs.h"

namespace ruftaslot::windows {

wagering::Answer EndingDialogs::message(const std::string& text, const std::string& title,
                                        wagering::Buttons buttons) {
    // The declined answer for these buttons is built first, so it is ready on every path.
    const wagering::Answer nothing = wagering::declined(wagering::Box{.buttons = buttons});
    if (m_declining) {
        return nothing;
    }
    // The count nests, so boxOpen stays true until the outermost box has returned.
    ++m_open;
    const wagering::Answer answer = m_shown.message(text, title, buttons);
    --m_open;
    // A decline() that came while the box was up replaces the player's answer with the one that
    // changes nothing.
    return m_declining ? nothing : answer;
}

std::string EndingDialogs::input(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
    if (m_declining) {
        return {};
    }
    ++m_open;
    std::string answer = m_shown.input(prompt, title, defaultText);
    --m_open;
    return m_declining ? std::string() : answer;
}

} // namespace ruftaslot::windows
