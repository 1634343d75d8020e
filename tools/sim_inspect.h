// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim_commands.h"

#include <string>

namespace ruftaslot::sim {

// The record a ".rft" (player) or ".rfm" (machine) file holds, read as the
// program reads it, with the fields under their own names and "length", the
// file's size. Creates nothing, never waits on a FIFO or device and never reads
// through a link; throws BadRequest for a missing or unreadable file, a link, a
// path that is not a regular file (naming what it is) or an extension of another kind.
Json inspectCommand(const std::string& path);

} // namespace ruftaslot::sim
