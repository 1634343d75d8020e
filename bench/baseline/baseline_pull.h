// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"

#include <array>
#include <cstdint>

namespace ruftaslot::baseline {

// The machine's fields a pull uses, as plain numbers.
struct Machine {
    int ReelStop1 = 0;
    int ReelStop2 = 0;
    int ReelStop3 = 0;
    int ReelStop4 = 0;
    int Bet = 0;
    int WinAmount = 0;
    int LineMultiplier = 0;
    int CycleBets = 0;
    int CyclePaid = 0;
    std::array<int, 20> Quota{};
    std::array<int, 20> QuotaCopy{};
    bool LampTop = false;
    bool LampCentre = false;
    bool LampBottom = false;
};

void Reelone(Machine& m);

// One pull with no reel held, written out step by step as the machine's rules
// read: stops drawn, the ten evaluators building a text pattern per line, the
// limits, the forced-win rows, the braking draws, the final evaluation, CyclePaid
// and the hold-offer draw. The yardstick the engine's speed is measured against;
// it must pay exactly what the engine pays for the same draws.
int pull(Machine& m, engine::Draws& draws);

} // namespace ruftaslot::baseline
