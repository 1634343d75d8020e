// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string_view>

namespace ruftaslot::sim {

// Makes SIGINT, SIGTERM and SIGHUP end the program with a one-line message on
// standard error and status 128 + the signal, as a shell reports a signal, at
// once unless a WholeWrite is under way: then as soon as it ends, so that no
// output is left half-written. A second signal meanwhile ends the program at
// once, removing the WholeWrite's temporary file. A SIGINT ignored from the start
// (a background job) stays ignored.
void endCleanlyOnSignals();

// While one lives, a stop signal waits; see endCleanlyOnSignals.
class WholeWrite {
public:
    WholeWrite();
    ~WholeWrite();
    WholeWrite(const WholeWrite&) = delete;
    WholeWrite& operator=(const WholeWrite&) = delete;
    // The file to remove if a second signal ends the program during the write;
    // the name must outlive this object. nullptr for none.
    void temporaryFile(const char* name);
};

class OutputFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes text to standard output and flushes it, as a WholeWrite. Throws
// OutputFailed with the system's reason when standard output does not take it.
void printWhole(std::string_view text);

} // namespace ruftaslot::sim
