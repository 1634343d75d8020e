// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/control.h"
#include "toolkit/form.h"

#include <cstdint>
#include <string_view>

namespace ruftaslot::forms {

// One row of a window's layout table. Unset colours and fonts keep the defaults.
struct ControlDesign {
    std::string_view name;
    toolkit::ControlKind kind = toolkit::ControlKind::Label;
    std::string_view container;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view caption;
    std::int64_t back = -1; // #RRGGBB, or -1 for the default
    std::int64_t fore = -1;
    bool transparent = false;
    bool border = false;
    toolkit::Alignment alignment = toolkit::Alignment::Left;
    bool autoSize = false;
    double fontPoints = 0; // 0 keeps the window's default font
    bool bold = false;
    bool visible = true;
    bool enabled = true;
    bool stretch = false;
    int interval = 0; // timers
    // What a screen reader calls the control when its caption does not say it.
    std::string_view accessibleName;
    int tabIndex = -1;   // place in the Tab order; -1 takes no focus
    bool cancel = false; // a button pressed by Esc
};

// Sets a control's properties from its design row, after resetting it.
void applyControlDesign(toolkit::Control& control, const ControlDesign& design);

// Creates the controls of a layout table on a form, in table order, containers
// before their children; returns nothing, the form owns them.
void createControls(toolkit::Form& form, const ControlDesign* begin, const ControlDesign* end);
// Applies every row of a table to the control of the same name.
void applyDesign(toolkit::Form& form, const ControlDesign* begin, const ControlDesign* end);

// The font every control without a font of its own starts with.
inline constexpr double kDefaultFontPoints = 8.25;

} // namespace ruftaslot::forms
