// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/win_classes.h"

namespace ruftaslot::numbers {

std::string winClassName(int winClass) {
    const WinClass& win = kWinClassTable[static_cast<std::size_t>(winClass)];
    const std::string symbol(engine::symbolName(win.symbol));
    // Quota kinds are named by count: kFourOfAKind reads "four" and any other pattern "three".
    // Small patterns are spelled as four bits from reel 1 on, so pattern 10 reads "1010".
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
