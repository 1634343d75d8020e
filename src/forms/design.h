// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ruftaslot::forms {

enum class Kind { Label, Button, PictureBox, Image, Line, Frame, TextBox, FileList };
enum class Alignment { Left, Centre, Right };

// One row of a window's layout table, in twips. Unset colours and fonts keep the
// defaults. A line is given by its ends: left, top is the first, width, height the second.
struct ControlDesign {
    std::string_view name;
    Kind kind = Kind::Label;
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
    Alignment alignment = Alignment::Left;
    bool autoSize = false;
    double fontPoints = 0; // 0 keeps the window's default font
    bool bold = false;
    bool visible = true;
    bool enabled = true;
    bool stretch = false;
    // What a screen reader calls the control when its caption does not say it.
    std::string_view accessibleName;
    // A label that shows a figure is named with it and what it counts ("coins"): a
    // label named "Bank" showing 158 is "Bank 158 coins" to a screen reader.
    bool figure = false;
    std::string_view unit;
    // Decoration (a piece of the cabinet, a rule, a frame, a caption a figure's name
    // already says): no screen reader is told of it.
    bool decorative = false;
    int tabIndex = -1;   // place in the Tab order; -1 takes no focus
    bool cancel = false; // a button pressed by Esc
    // Text boxes: several lines with a scroll bar, and read-only.
    bool multiLine = false;
    bool locked = false;
};

// A timer of a window: milliseconds between ticks, 0 when it stands still.
struct TimerDesign {
    std::string_view name;
    int interval = 0;
};

// A menu title (parent empty) or an entry under the title named parent.
struct MenuDesign {
    std::string_view name;
    std::string_view parent;
    std::string_view caption;
};

// A window as designed: its place and outer size in twips (the client area is the
// size less the frame), caption, colour, title-bar buttons and its tables.
struct WindowDesign {
    std::string_view name;
    std::string_view caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::int64_t back = 0xC0C0C0;
    bool minButton = false;
    bool controlBox = true;
    bool showInTaskbar = true;
    // Front to back: each control lies in front of those after it.
    std::span<const ControlDesign> controls;
    std::span<const TimerDesign> timers;
    std::span<const MenuDesign> menus;

    // The frame around the client area, in twips: a fixed single border on each
    // side, the title bar, and the menu bar when the window has menus.
    static constexpr int kBorderTwips = 45;
    static constexpr int kCaptionTwips = 270;
    static constexpr int kMenuBarTwips = 285;
    constexpr int clientWidth() const { return width - 2 * kBorderTwips; }
    constexpr int clientHeight() const {
        return height - 2 * kBorderTwips - kCaptionTwips - (menus.empty() ? 0 : kMenuBarTwips);
    }
};

inline constexpr int kTwipsPerPixel = 15;

// The font every control without a font of its own starts with.
inline constexpr double kDefaultFontPoints = 8.25;
inline constexpr std::int64_t kDefaultBack = 0xC0C0C0;
inline constexpr std::int64_t kDefaultFore = 0x000000;

} // namespace ruftaslot::forms
