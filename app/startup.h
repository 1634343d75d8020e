// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display_check.h"

#include <optional>

namespace ruftaslot::app {

// Everything done before Qt starts: makes a broken pipe fail a write rather than end the
// process, answers --help and --version (status 1 when the answer cannot be written),
// refuses any other argument, refuses to start without a display that answers (Qt would
// abort; `display` then holds its connection until Qt has its own), and names the audio
// stream for the desktop's mixer. Returns the exit status when the program ends here,
// nothing when the game starts. Call it first, before any thread.
std::optional<int> prepareStart(int argc, char* argv[], DisplayCheck& display);

} // namespace ruftaslot::app
