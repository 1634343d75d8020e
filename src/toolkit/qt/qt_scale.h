// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace ruftaslot::toolkit::qt {

// The desktop as Qt shows it before the game scales anything.
struct Desktop {
    // Its free area (without panels), in Qt's pixels.
    QRect available;
    // Device pixels a Qt pixel: the desktop's own scale and text size, and any
    // QT_SCALE_FACTOR the user set.
    double scale = 1;
};

// The primary screen as Qt shows it now; 640 x 480 at 1x when there is no screen.
Desktop currentDesktop();
// The desktop's available area, in Qt's pixels; 640 x 480 when there is no screen.
QRect availableDesktop();
// The game's scale, in device pixels a game pixel: the largest multiple of a half at
// which a window of `window` game pixels and its title bar fit the desktop's free
// area, and never below the desktop's own scale (1.5 on 1366 x 768, 2 on 1920 x 1080).
double chooseScale(QSize window, const Desktop& desktop);
// Chooses the game's scale for its largest window, `window` game pixels, and sets
// Qt's scale factor so every window of the program, boxes and help included, shows
// at that scale on top of the desktop's own. A short-lived application reads the
// desktop first; call before the program's own QApplication. Returns the scale.
double applyGameScale(char* argv0, QSize window);
// The window Qt makes for a form of this outer size in twips, its border and caption
// left to the desktop: the client area and menu bar, in game pixels.
QSize windowInside(int widthTwips, int heightTwips);
// The screen the game is laid out on, in twips: the desktop's available area at
// the game's scale, as much of it as the game's 640 x 480 pixels use.
QSize screenTwips(QSize availableAtScale);

} // namespace ruftaslot::toolkit::qt
