// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/pull_run.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

// Where a command's answer goes, a whole piece at a time.
using Print = std::function<void(const std::string&)>;

// Chunks first to last of a run, counted from 0.
struct ChunkRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};

struct RunRequest {
    std::vector<int> bets;
    std::uint64_t pulls = 0;
    std::uint64_t seed = 0;
    numbers::HoldPolicy holds = numbers::HoldPolicy::Never;
    bool json = false;
    std::string plot; // a picture file, or empty
    int threads = 1;
    std::optional<ChunkRange> chunks; // with counts: play these alone
    std::string counts;               // where their counts go
};

// Plays the run of every bet and prints the par sheet; draws the picture if asked.
// With chunks, plays only those and writes their counts to the counts file
// instead. Throws BadRequest for chunks outside the run.
void runCommand(const RunRequest& request, const Print& print);

// Adds the counts that run wrote to the files and prints the par sheet of the
// whole run, as run prints it, and draws the picture if asked. Throws BadRequest
// naming the file or the chunk for counts that do not make up one run.
void mergeCommand(const std::vector<std::string>& files, bool json, const std::string& plot,
                  const Print& print);

// Prints the exact distribution of a natural draw at each bet, enumerating on up
// to threads threads.
void enumerateCommand(const std::vector<int>& bets, bool json, int threads, const Print& print);

// Bets as "9", "1-9" or "1,3,7-9"; each 1 to 9, no bet twice. Throws BadRequest.
std::vector<int> parseBets(const std::string& text);

} // namespace ruftaslot::sim
