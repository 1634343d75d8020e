// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QKeyEvent;
class QWidget;

namespace ruftaslot::windows {

QColor toQColor(std::int64_t rgb);
// A control's font: DejaVu Sans, a little narrowed, sized in points at 96 dots per
// inch of the game's pixels.
QFont controlFont(double points, bool bold);
// Twips to the game's pixels (15 to a pixel).
int pixels(int twips);
// A caption's text with CR LF line breaks as Qt shows them.
QString shownText(const std::string& text);

// The property that marks a widget made from a decorative row.
inline constexpr const char* kDecorative = "decorative";

// The caption as shown: "&" marks removed, "&&" shown as "&".
QString captionText(std::string_view caption);

// Sets a role in every colour group, so a control looks as designed whether its
// window is active or not.
void setRole(QPalette& palette, QPalette::ColorRole role, const QColor& color);
// The palette with the shades of a sunken edge, whatever the control's own colours.
QPalette edgePalette(QPalette palette);

// A row's colours and font, the defaults where it sets none.
QColor backOf(const forms::ControlDesign& design);
QColor foreOf(const forms::ControlDesign& design);
QFont fontOf(const forms::ControlDesign& design);

// What every widget takes from its row: place, visibility, enabled, focus, names.
void applyCommon(QWidget& widget, const forms::ControlDesign& design);

// Whether the key presses a control: Enter or Return, and Space when `space`.
bool pressesKey(const QKeyEvent& event, bool space);

} // namespace ruftaslot::windows
