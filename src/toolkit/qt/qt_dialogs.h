// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/dialogs.h"

#include <functional>

class QWidget;

namespace ruftaslot::toolkit::qt {

// Modal message and input boxes without icons, modal to the game window in front
// (over which they are centred) or to the whole program when none is shown.
class QtDialogs : public Dialogs {
public:
    // owner: the window the next box belongs to, or nullptr.
    explicit QtDialogs(std::function<QWidget*()> owner) : m_owner(std::move(owner)) {}
    wagering::Answer message(const std::string& text, const std::string& title,
                             wagering::Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;

private:
    std::function<QWidget*()> m_owner;
};

} // namespace ruftaslot::toolkit::qt
