// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace ruftaslot::numbers {

// The most one pull at a bet of 1 to 9 pays, on any stops 0 to 37 (every stop the
// outcome choice sets), as the engine's pay table evaluates them.
std::int32_t largestPayableWin(int bet);

// The least and the most one paying line of a win class brings at a bet of 1 to
// 9, over the lines the bet buys, the Double included where the class leaves
// reel 4 free to show it.
struct LinePay {
    std::int32_t least = 0;
    std::int32_t most = 0;
};
LinePay linePayOf(int winClass, int bet);

// The pay lines a bet buys.
int linesBought(int bet);

} // namespace ruftaslot::numbers
