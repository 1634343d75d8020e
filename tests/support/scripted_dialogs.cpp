// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_dialogs.h"

namespace ruftaslot::testing {

// The box is recorded before whileOpen runs, so a callback reading last() already sees it.
// Scripted answers are used in the order queued. With none left, an Ok-only box answers Ok and
// every other button set answers No.
wagering::Answer ScriptedDialogs::message(const std::string& text, const std::string& title,
                                          wagering::Buttons buttons) {
    m_shown.push_back(Shown{false, text, title, buttons, {}});
    if (whileOpen) {
        whileOpen();
    }
    if (!m_answers.empty()) {
        const wagering::Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return buttons == wagering::Buttons::Ok ? wagering::Answer::Ok : wagering::Answer::No;
}

// This works like message but takes its answer from the typed queue. With nothing typed it returns
// an empty string, not defaultText.
std::string ScriptedDialogs::input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
    m_shown.push_back(Shown{true, prompt, title, wagering::Buttons::Ok, defaultText});
    if (whileOpen) {
        whileOpen();
    }
    if (!m_typed.empty()) {
        std::string text = std::move(m_typed.front());
        m_typed.pop_front();
        return text;
    }
    return {};
}

} // namespace ruftaslot::testing
