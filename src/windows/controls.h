// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

#include <QWidget>

#include <map>
#include <span>
#include <string_view>

namespace ruftaslot::windows {

class Button;

// The widgets of a window, made from its layout table: each a child of its container
// or of `client`, stacked as the table lists them, in its Tab order, as designed.
class Controls {
public:
    Controls(std::span<const forms::ControlDesign> table, QWidget* client);
    // Sets every widget back to its design: captions, places, colours, visibility,
    // enabled, focus.
    void applyDesign();
    template <class T> T* get(std::string_view name) const { return static_cast<T*>(find(name)); }
    QWidget* find(std::string_view name) const;
    // The button Esc presses, when one takes a click now; nullptr otherwise.
    Button* cancelButton() const;

private:
    std::span<const forms::ControlDesign> m_table;
    std::map<std::string_view, QWidget*> m_widgets;
};

} // namespace ruftaslot::windows
