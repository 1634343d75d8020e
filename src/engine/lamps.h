// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "engine/pay_table.h"

#include <array>
#include <cstddef>

namespace ruftaslot::engine {

// The pay-line lamps as flags in GameState. Setting flags only, the trials of an
// outcome choice light no arrow; whoever shows the machine follows the flags.
class Lamps {
public:
    explicit Lamps(GameState& state) : m_state(state) {}

    // Light the upper, centre or lower line.
    void One() { light(PayLine::Upper); }
    void Two() { light(PayLine::Centre); }
    void Three() { light(PayLine::Lower); }
    void light(PayLine line) { flag(line) = kTrue; }
    std::int16_t& flag(PayLine line) { return m_state.*kFlags[static_cast<std::size_t>(line)]; }

private:
    // By PayLine: Upper, Centre, Lower.
    static constexpr std::array<std::int16_t GameState::*, 3> kFlags = {
        &GameState::LampTop, &GameState::LampCentre, &GameState::LampBottom};
    static_assert(static_cast<int>(PayLine::Upper) == 0 && static_cast<int>(PayLine::Centre) == 1 &&
                  static_cast<int>(PayLine::Lower) == 2);

    GameState& m_state;
};

// The arrow of a line in Image2: 0 centre, 1 upper, 2 lower.
constexpr int arrowIndex(PayLine line) {
    return line == PayLine::Upper ? 1 : line == PayLine::Centre ? 0 : 2;
}

} // namespace ruftaslot::engine
