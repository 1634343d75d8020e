// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace ruftaslot::app {

// Everything done before Qt starts: answers --help and --version, refuses any other
// argument, refuses to start without a display the windows can reach (Qt would abort),
// and names the audio stream for the desktop's mixer. Returns the exit status when the
// program ends here, nothing when the game starts. Call it first, before any thread.
std::optional<int> prepareStart(int argc, char* argv[]);

} // namespace ruftaslot::app
