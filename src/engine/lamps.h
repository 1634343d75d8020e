// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "engine/pay_table.h"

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
    std::int16_t& flag(PayLine line) {
        return line == PayLine::Upper    ? m_state.LampTop
               : line == PayLine::Centre ? m_state.LampCentre
                                         : m_state.LampBottom;
    }

private:
    GameState& m_state;
};

// The arrow of a line in Image2: 0 centre, 1 upper, 2 lower.
constexpr int arrowIndex(PayLine line) {
    return line == PayLine::Upper ? 1 : line == PayLine::Centre ? 0 : 2;
}

} // namespace ruftaslot::engine
