// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace ruftaslot::files {

// Makes sure descriptors 0, 1 and 2 are open, opening /dev/null (for reading as 0,
// for writing as 1 and 2) on each one that is closed. A program started with one of
// them closed would otherwise hand that number to the next file it opens (the X
// connection, a save), and its warnings would go there. Call it first in main,
// before anything opens a file or starts a thread. Returns which of the three were
// closed (standard input closed is not the same as an empty one).
std::array<bool, 3> ensureStandardDescriptors();

} // namespace ruftaslot::files
