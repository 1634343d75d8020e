// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/enumeration.h"
#include "numbers/pull_run.h"
#include "numbers/tally.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ruftaslot::numbers {

using Json = nlohmann::ordered_json;

// How a run was asked for, as the par sheet states it.
struct RunHeading {
    std::uint64_t pulls = 0;
    std::uint64_t seed = 0;
    HoldPolicy holds = HoldPolicy::Never;
    std::uint64_t chunkPulls = kChunkPulls;
};

// The par sheet of one run per bet: one JSON object, or tables for people, with a
// paragraph per bet on where the return comes from.
Json parSheetJson(const RunHeading& heading, const std::vector<Tally>& runs);
std::string parSheetText(const RunHeading& heading, const std::vector<Tally>& runs);

// The exact distribution of a natural draw at one bet: one JSON object, or a table.
Json enumerationJson(const Enumeration& enumeration);
std::string enumerationText(const Enumeration& enumeration);

} // namespace ruftaslot::numbers
