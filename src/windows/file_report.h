// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/records.h"
#include "toolkit/dialogs.h"

namespace ruftaslot::windows {

// Tells the player that a file operation failed, naming the file; the game goes on.
void reportFileFailure(toolkit::Dialogs& dialogs, const files::FileResult& result);

} // namespace ruftaslot::windows
