// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/picture.h"

#include <functional>

class QPainter;
class QRect;

namespace ruftaslot::toolkit::qt {

// Sets up the running QApplication for the game: its icon once the first window is
// up (`pictures` must outlive that), the desktop's style
// without pictures on the boxes' buttons, no end of the program when no window
// happens to be open (the game ends it), and soon after a window or box shows or
// goes, the memory freed meanwhile given back to the system.
void prepareApplication(Pictures& pictures);

// The desktop's style, with no pictures on the boxes' buttons, the menu bar left
// alone by Alt, and a focus frame seen at every scale from the moment a window is
// active.
void installGameStyle();

// The width of a focus frame's yellow line, in the game's pixels; a black one edges it.
inline constexpr double kFocusLine = 2;
// Draws the focus frame inside `rect`.
void drawFocusFrame(QPainter& painter, const QRect& rect);

// Runs `work` once, from the event loop, after the application's first window has been
// painted: for what the player need not wait for before seeing the game.
void afterFirstFrame(std::function<void()> work);

} // namespace ruftaslot::toolkit::qt
