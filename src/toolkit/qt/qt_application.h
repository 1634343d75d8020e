// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/picture.h"

#include <functional>

namespace ruftaslot::toolkit::qt {

// Sets up the running QApplication for the game: its icon once the first window is
// up (`pictures` must outlive that), the desktop's style
// without pictures on the boxes' buttons, no end of the program when no window
// happens to be open (the game ends it), and soon after a window or box shows or
// goes, the memory freed meanwhile given back to the system.
void prepareApplication(Pictures& pictures);

// Runs `work` once, from the event loop, after the application's first window has been
// painted: for what the player need not wait for before seeing the game.
void afterFirstFrame(std::function<void()> work);

} // namespace ruftaslot::toolkit::qt
