// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/symbols.h"

#include <array>
#include <cstdint>

namespace ruftaslot::engine {

inline constexpr int kFirstCell = -2;
inline constexpr int kLastCell = 37;
inline constexpr int kCells = kLastCell - kFirstCell + 1;

// The strip of reels 1 to 3, cell by cell from cell -2 (the foot of the picture)
// to cell 37 (its top). Cells 37, -1 and -2 repeat cells 0, 36 and 35.
inline constexpr std::array<Symbol, kCells> kStrip = [] {
    using enum Symbol;
    return std::array<Symbol, kCells>{
        Bar,    Jackpot,                                                              // -2, -1
        Ace,    Grape,   Light,  Queen, Dollar, Bar, Dollar,  Cherry, Queen,   King,  // 0-9
        Dollar, Grape,   Cherry, Light, King,   Bar, Queen,   Ace,    King,    King,  // 10-19
        Ace,    Grape,   Cherry, Queen, Dollar, Bar, Light,   Cherry, Jackpot, Queen, // 20-29
        Grape,  Cherry,  Cross,  Grape, King,   Bar, Jackpot, Ace};                   // 30-37
}();

// Symbol shown by cell c (kFirstCell..kLastCell) of reel 1 to 4. Reel 4 differs
// in two cells: the Double symbol at cell 4 and the Wild symbol at cell 25.
constexpr Symbol cellSymbol(int reel, int cell) {
    if (reel == 4 && cell == 4) {
        return Symbol::Double;
    }
    if (reel == 4 && cell == 25) {
        return Symbol::Wild;
    }
    return kStrip[static_cast<std::size_t>(cell - kFirstCell)];
}

// Picture position (Top, in twips) of a reel standing at each stop 0..37.
inline constexpr std::array<std::int32_t, 38> kReelTop = {
    -42750, -41520, -40380, -39225, -38070, -36900, -35685, -34425, -33345, -32145, // 0-9
    -30915, -29730, -28410, -27240, -26040, -24930, -23745, -22605, -21345, -20145, // 10-19
    -18960, -17760, -16560, -15360, -14160, -13080, -11880, -10560, -9480,  -8280,  // 20-29
    -7080,  -6000,  -4680,  -3420,  -2340,  -1080,  60,     1260};                  // 30-37

// Where a reel picture stands before it is placed on its stop.
inline constexpr std::int32_t kDesignReelTop = 1260;

inline constexpr std::int32_t kStripHeightTwips = 47610;
inline constexpr std::int32_t kStripWidthTwips = 1170;
// The reel window: from the foot of the upper mask to the top of the lower one.
inline constexpr std::int32_t kReelWindowTop = 1245;
inline constexpr std::int32_t kReelWindowBottom = 4860;

constexpr bool isStop(int stop) { return stop >= 0 && stop <= 37; }

} // namespace ruftaslot::engine

namespace ruftaslot::engine {

// Where cell c (kFirstCell..kLastCell) begins, in twips from the top edge of the
// strip picture. A reel at stop s shows cells s, s-1 and s-2 from the top of the
// window; the cells at the foot repeat the top of the strip, so that stop 0 and
// stop 37 look alike.
constexpr std::int32_t cellTopTwips(int cell) {
    constexpr std::int32_t kTopAtStop37 = 1260;
    if (cell >= 0) {
        return kTopAtStop37 - kReelTop[static_cast<std::size_t>(cell)];
    }
    // Cells -1 and -2 lie below cell 0 as cells 36 and 35 lie below cell 37.
    return cellTopTwips(0) + cellTopTwips(37 + cell) - cellTopTwips(37);
}

constexpr std::int32_t cellHeightTwips(int cell) {
    return (cell == kFirstCell ? kStripHeightTwips : cellTopTwips(cell - 1)) - cellTopTwips(cell);
}

} // namespace ruftaslot::engine
