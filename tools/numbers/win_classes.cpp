// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/win_classes.h"

namespace ruftaslot::numbers {

namespace {

// Class of each symbol's pattern; patterns that pay nothing stay -1.
constexpr auto kClassOf = [] {
    std::array<std::array<std::int8_t, 16>, engine::kPayingSymbols> classOf{};
    for (auto& row : classOf) {
        row.fill(-1);
    }
    for (int c = 0; c < kWinClasses; ++c) {
        const WinClass& win = kWinClassTable[static_cast<std::size_t>(c)];
        classOf[static_cast<std::size_t>(win.symbol)][win.pattern] = static_cast<std::int8_t>(c);
    }
    return classOf;
}();

} // namespace

int winClassOf(const engine::LineWin& line) {
    return kClassOf[static_cast<std::size_t>(line.symbol)][line.pattern & 0xF];
}

std::string winClassName(int winClass) {
    const WinClass& win = kWinClassTable[static_cast<std::size_t>(winClass)];
    const std::string symbol(engine::symbolName(win.symbol));
    if (win.quotaIndex >= 0) {
        return (win.pattern == engine::kFourOfAKind ? "four " : "three ") + symbol;
    }
    std::string pattern;
    for (int bit = 3; bit >= 0; --bit) {
        pattern += ((win.pattern >> bit) & 1U) != 0 ? '1' : '0';
    }
    return symbol + " " + pattern;
}

} // namespace ruftaslot::numbers
