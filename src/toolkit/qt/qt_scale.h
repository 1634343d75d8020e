#pragma once

#include <QRect>
#include <QSize>

namespace ruftaslot::toolkit::qt {

// The desktop's available area, in Qt's pixels; 640 x 480 when there is no screen.
QRect availableDesktop();
// The largest whole scale at which the game's 640 x 480 pixels and a window frame
// fit a desktop of this size (1 on 1024 x 768, 2 on 1920 x 1080).
int chooseScale(QSize available);
// Chooses the game's scale from the desktop and sets Qt's scale factor to it, so
// every window of the program, boxes and help included, shows at that scale. A
// short-lived application reads the desktop first; call before the program's
// own QApplication. Returns the scale.
int applyGameScale(char* argv0);
// The screen the game is laid out on, in twips: the desktop's available area at
// the game's scale, as much of it as the game's 640 x 480 pixels use.
QSize screenTwips(QSize availableAtScale);

} // namespace ruftaslot::toolkit::qt
