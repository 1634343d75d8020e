// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "engine/holds.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ruftaslot::sim {

using Json = nlohmann::ordered_json;

// A request that cannot be carried out as asked: bad arguments or fields.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The machine a command starts from.
struct MachineSetup {
    int bet = 0;
    std::int32_t cycleBets = 0;
    std::int32_t cyclePaid = 0;
    std::optional<std::array<std::int16_t, engine::kWinKinds>> quota; // Reelone's table if unset
    std::array<std::int16_t, 4> stops{};
    engine::HeldReels held{};
};

// A fresh state with the setup's bet, cycle, quota (Reelone's when unset) and stops.
engine::GameState machineState(const MachineSetup& setup);
Json lampsJson(const engine::GameState& state);
Json stopsJson(const engine::GameState& state);

// Runs the ten evaluators on a fresh state with these stops and bet, Quota all 0.
Json evaluateCommand(int bet, const std::array<std::int16_t, 4>& stops);
// One outcome choice.
Json chooseCommand(const MachineSetup& setup, engine::Draws& draws);

// One whole pull through the pull core, its spin stepped from where the machine
// window would place the reels.
Json pullCommand(const MachineSetup& setup, engine::Draws& draws);

// Answers one batch request line; never throws. A line that nests arrays and
// objects deeper than kRequestNesting is refused before it is parsed.
std::string batchAnswer(const std::string& line);
inline constexpr std::size_t kRequestNesting = 2;

// How deep text nests JSON arrays and objects, counted without parsing it;
// brackets inside strings do not count. Never less than what a parser reaches.
std::size_t jsonNesting(std::string_view text);

// The longest request line that batch reads, and the longest line of draws.
inline constexpr std::size_t kBatchLineLimit = 1 << 20;
inline constexpr std::size_t kDrawsLineLimit = 1024;

// A whole number of the command line in low..high; throws BadRequest naming
// `what` and the text.
std::int64_t parseWhole(const std::string& text, std::int64_t low, std::int64_t high,
                        const std::string& what);
} // namespace ruftaslot::sim
