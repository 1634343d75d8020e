// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/pull_run.h"
#include "numbers/tally.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ruftaslot::numbers {

// The counts of chunks first..last of a run, one tally per bet: what one machine
// of a batch scheduler plays, for merging with the others' counts.
struct RunCounts {
    std::uint64_t seed = 0;
    std::uint64_t pulls = 0;
    HoldPolicy holds = HoldPolicy::Never;
    std::uint64_t chunkPulls = kChunkPulls;
    std::uint64_t firstChunk = 0;
    std::uint64_t lastChunk = 0;
    std::vector<Tally> runs;
};

// As JSON of whole numbers only, so counts add up exactly wherever they were made.
nlohmann::ordered_json countsJson(const RunCounts& counts);
// Throws std::invalid_argument unless json is an object of the counts format that
// countsJson writes.
void checkCountsFormat(const nlohmann::ordered_json& json);
// Reads what countsJson wrote; throws std::invalid_argument naming a field that is
// missing, of the wrong kind, out of range, or that disagrees with the others, and
// a tally that no run could have counted (checkTally).
RunCounts countsFromJson(const nlohmann::ordered_json& json);

// Counts read from a file, with the file's name for messages.
struct NamedCounts {
    std::string name;
    RunCounts counts;
};

// Adds the counts of the parts of one run in chunk order: a tally per bet, the
// same as the whole run's. Throws std::invalid_argument naming the file and what
// disagrees when the parts are of another bet, seed, pull count, hold rule or
// chunk size, naming the chunk that is missing or given twice, or naming the file
// whose counts would take a sum past what 64 bits hold.
std::vector<Tally> mergeCounts(std::vector<NamedCounts> parts);

} // namespace ruftaslot::numbers
