// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ruftaslot::sim {

// Text from outside (a line of a file, a file name, an argument) as a message may
// show it on a terminal: control bytes, bytes past ASCII and the backslash become
// escapes (\xNN, \\), so no byte of it reaches the terminal as a command. Cut
// after `limit` bytes of the text, with "..." after it.
std::string shownSafely(std::string_view text, std::size_t limit = std::string_view::npos);

} // namespace ruftaslot::sim
