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

// The class of a line that paid.
int winClassOf(const engine::LineWin& line);

// "three Ace", "four Ace", "Cherry 1010".
std::string winClassName(int winClass);

} // namespace ruftaslot::numbers
