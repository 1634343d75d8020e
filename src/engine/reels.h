// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "engine/spin.h"
#include "engine/symbols.h"

#include <array>

#include <string>

namespace ruftaslot::engine {

// Fills ReelTop with the picture position of every stop.
void fillReelTop(GameState& state);

// Where the machine window's load leaves each reel picture: at ReelTop of its stop,
// or where it stood before for a stop outside 0..37.
ReelTops placedTops(const GameState& state, const ReelTops& before);

// The symbols reel n (1 to 4) standing at a stop (0..37) shows: upper, centre, lower.
std::array<Symbol, 3> reelSymbols(int reel, int stop);
// Three symbols of a reel, upper to lower, for a screen reader:
// "Upper Ace, centre Jackpot, lower Bar".
std::string symbolsDescription(const std::array<Symbol, 3>& symbols);
// What reel n standing at a stop shows, for a screen reader.
inline std::string reelDescription(int reel, int stop) {
    return symbolsDescription(reelSymbols(reel, stop));
}
// What the four reels show on the pay lines a bet of `bet` coins buys (the centre line,
// then the upper, then the lower), for a screen reader: "Centre: Ace Ace Ace Bar.";
// a reel on a stop outside 0..37 is "unknown".
std::string linesDescription(const GameState& state, int bet);
// Said of a reel while it turns.
inline constexpr const char* kSpinningDescription = "Spinning";

} // namespace ruftaslot::engine
