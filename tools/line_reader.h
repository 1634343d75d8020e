// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace ruftaslot::sim {

enum class LineRead { Line, End, TooLong };

// Reads the next line of `in` into `line`, without its '\n'. A line of more than
// `limit` bytes gives TooLong after reading limit + 1 of them, so an endless line
// is never read whole; what follows it is left unread. End comes once the stream
// has no byte left.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit);

} // namespace ruftaslot::sim
