// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wagering/outcome.h"

#include <string>

namespace ruftaslot::toolkit {

// Modal message and input boxes. Line breaks in texts are CR LF.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a message box without an icon; returns the button pressed.
    virtual wagering::Answer message(const std::string& text, const std::string& title,
                                     wagering::Buttons buttons) = 0;
    // Shows an input box; returns the text typed, "" when cancelled.
    virtual std::string input(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) = 0;
};

} // namespace ruftaslot::toolkit
