// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/reel_strip.h"
#include "engine/symbols.h"

#include <array>
#include <cstdint>

namespace ruftaslot::assets {

// Every cell of a reel strip carries a solid 4 x 4 pixel square of its symbol's key
// colour at its centre, so a test can read the reels back from the pixels. Indexed
// by engine::Symbol, as 0xRRGGBB; no two alike.
inline constexpr std::array<std::uint32_t, 12> kSymbolKeyColours = {
    0x1A1A40, // Ace: the spade
    0xFFFFFF, // Bar: the letters
    0xA8102A, // Cherry
    0x00B4C8, // Cross: the jewel
    0x1E9E48, // Dollar
    0x6B2FA0, // Grape
    0xF02828, // Jackpot: the seven
    0xF0B400, // King: the crown
    0xFFE866, // Light: the bulb
    0xE8488A, // Queen: the heart
    0xA8F0FF, // Wild: the diamond
    0x2454D8, // Double: the badge
};

constexpr bool keyColoursDiffer() {
    for (std::size_t i = 0; i < kSymbolKeyColours.size(); ++i) {
        for (std::size_t j = i + 1; j < kSymbolKeyColours.size(); ++j) {
            if (kSymbolKeyColours[i] == kSymbolKeyColours[j]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(keyColoursDiffer(), "two symbols share a key colour");

// Side of the key square in screen pixels.
inline constexpr int kKeySquarePx = 4;

// Centre of cell c (engine::kFirstCell..kLastCell), in twips from the top of the strip.
constexpr int cellCentreTwips(int cell) {
    return engine::cellTopTwips(cell) + engine::cellHeightTwips(cell) / 2;
}

} // namespace ruftaslot::assets
