// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/game.h"
#include "toolkit/dialogs.h"

namespace ruftaslot::windows {

// Shows a box of the game's, a message or an input box, and gives the game the player's
// answer; returns what the game did next.
wagering::Outcome answerBox(toolkit::Dialogs& dialogs, session::Game& game,
                            const wagering::Box& box);

} // namespace ruftaslot::windows
