// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ruftaslot::sim {

class WriteFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses, before any work is done, a file to write that is a symbolic link (it
// would be written through) or anything but a regular file (a FIFO would hang the
// write), and one whose folder is missing or cannot be written: throws BadRequest
// "cannot write <what> '<file>': ...".
void refuseUnwritable(const std::string& file, const std::string& what);

// Puts bytes in file in one step, as the game saves: a temporary file beside it
// takes them (with the old file's permission bits), is flushed and renamed over
// the file, so a full disk or a crash leaves the old file whole. A link or
// anything but a regular file at that name is refused. Throws WriteFailed
// "cannot write <what> '<file>': <reason>"; no temporary file is left behind.
void replaceFile(const std::string& file, std::string_view bytes, const std::string& what);

} // namespace ruftaslot::sim
