// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ruftaslot::testing {

// Dialogs whose answers a test scripts in advance. Every box shown is recorded.
// With no answer left, a message box answers OK (or No) and an input box "".
class ScriptedDialogs : public toolkit::Dialogs {
public:
    struct Shown {
        bool input = false;
        std::string text;
        std::string title;
        wagering::Buttons buttons = wagering::Buttons::Ok;
        std::string defaultText;
    };

    void answer(wagering::Answer answer) { m_answers.push_back(answer); }
    void type(std::string text) { m_typed.push_back(std::move(text)); }

    wagering::Answer message(const std::string& text, const std::string& title,
                             wagering::Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;

    const std::vector<Shown>& shown() const { return m_shown; }
    const Shown& last() const { return m_shown.back(); }
    void clear() { m_shown.clear(); }
    // Runs during each box, as the player's time with it open.
    std::function<void()> whileOpen;

private:
    std::deque<wagering::Answer> m_answers;
    std::deque<std::string> m_typed;
    std::vector<Shown> m_shown;
};

} // namespace ruftaslot::testing
