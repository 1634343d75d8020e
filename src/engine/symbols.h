// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace ruftaslot::engine {

// The ten paying symbols in alphabetical order (their win-kind numbers), then the
// two symbols of reel 4 only.
enum class Symbol {
    Ace,
    Bar,
    Cherry,
    Cross,
    Dollar,
    Grape,
    Jackpot,
    King,
    Light,
    Queen,
    Wild,
    Double
};

inline constexpr int kPayingSymbols = 10;

inline constexpr std::array<std::string_view, 12> kSymbolNames = {
    "Ace",     "Bar",  "Cherry", "Cross", "Dollar", "Grape",
    "Jackpot", "King", "Light",  "Queen", "Wild",   "Double"};

constexpr std::string_view symbolName(Symbol symbol) {
    return kSymbolNames[static_cast<std::size_t>(symbol)];
}

} // namespace ruftaslot::engine
