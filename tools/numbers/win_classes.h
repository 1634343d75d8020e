// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/evaluation.h"

#include <array>
#include <cstdint>
#include <string>

namespace ruftaslot::numbers {

// What a paying line is counted as: one of the 20 win kinds (index = Quota index),
// or one of the small patterns of Cherry, Bar and Cross that touch no quota.
struct WinClass {
    engine::Symbol symbol;
    std::uint8_t pattern; // four bits, reel 1 the highest
    int quotaIndex;       // -1 for a small pattern
};

inline constexpr int kSmallPatterns = [] {
    int count = 0;
    for (const auto& evaluator : engine::kEvaluators) {
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            count += evaluator.payouts[static_cast<std::size_t>(i)].quotaIndex < 0 ? 1 : 0;
        }
    }
    return count;
}();
inline constexpr int kWinClasses = engine::kWinKinds + kSmallPatterns;

// The 20 kinds first, then the small patterns in pay-table order.
inline constexpr std::array<WinClass, kWinClasses> kWinClassTable = [] {
    std::array<WinClass, kWinClasses> table{};
    int small = engine::kWinKinds;
    for (const auto& evaluator : engine::kEvaluators) {
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            const auto& payout = evaluator.payouts[static_cast<std::size_t>(i)];
            const int at = payout.quotaIndex >= 0 ? payout.quotaIndex : small++;
            table[static_cast<std::size_t>(at)] =
                WinClass{evaluator.symbol, payout.pattern, payout.quotaIndex};
        }
    }
    return table;
}();

// Class of each symbol's pattern; patterns that pay nothing stay -1.
inline constexpr auto kClassOf = [] {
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

// The class of a line that paid.
inline int winClassOf(const engine::LineWin& line) {
    return kClassOf[static_cast<std::size_t>(line.symbol)][line.pattern & 0xF];
}

// "three Ace", "four Ace", "Cherry 1010".
std::string winClassName(int winClass);

} // namespace ruftaslot::numbers
