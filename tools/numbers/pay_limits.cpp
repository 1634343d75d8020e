// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/pay_limits.h"

#include "engine/line_table.h"
#include "numbers/win_classes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace ruftaslot::numbers {

// Tries every pay place, and for each one every combination of distinct masks from reels 2 to 4,
// keeping the highest summed pay. The result is 0 if no combination pays.
std::int32_t largestPayableWin(int bet) {
    namespace table = engine::line_table;
    const table::BetPays& pays = table::kLinePays[table::betRow(bet)];
    std::int32_t most = 0;
    for (const auto& parts : table::kPayPlaces) {
        // Beside a reel-1 stop, the stops of another reel fall into a few kinds
        // that pay alike; trying one of each kind tries every arrangement.
        std::array<std::vector<std::uint64_t>, 3> kinds;
        for (std::size_t reel = 0; reel < kinds.size(); ++reel) {
            std::vector<std::uint64_t>& kind = kinds[reel];
            // Sorting and removing duplicates keeps one mask of each kind, which shrinks the
            // triple loop without dropping any distinct combination.
            kind.assign(parts[reel].begin(), parts[reel].end());
            std::sort(kind.begin(), kind.end());
            kind.erase(std::unique(kind.begin(), kind.end()), kind.end());
        }
        for (std::uint64_t reel2 : kinds[0]) {
            for (std::uint64_t reel3 : kinds[1]) {
                for (std::uint64_t reel4 : kinds[2]) {
                    // The three masks are ORed together. The low 16 bits, the next 16 bits and the
                    // bits from 32 up each index the bet's pay table, and the three pays are
                    // added.
                    const std::uint64_t places = reel2 | reel3 | reel4;
                    most = std::max(most, pays[places & 0xFFFFU] + pays[(places >> 16) & 0xFFFFU] +
                                              pays[places >> 32]);
                }
            }
        }
    }
    return most;
}

LinePay linePayOf(int winClass, int bet) {
    const WinClass& win = kWinClassTable[static_cast<std::size_t>(winClass)];
    const engine::Evaluator& evaluator = engine::evaluatorOf(win.symbol);
    std::int32_t base = 0;
    // The last payout whose pattern equals the class's pattern supplies the base; if none matches,
    // the base stays 0 and so does every line pay.
    for (int i = 0; i < evaluator.payoutCount; ++i) {
        const engine::Payout& payout = evaluator.payouts[static_cast<std::size_t>(i)];
        base = payout.pattern == win.pattern ? payout.base : base;
    }
    // Reel 4 shows the Double only on a line where it does not match.
    const std::int32_t doubling = (win.pattern & 1U) == 0 ? 2 : 1;
    // least starts at INT32_MAX so the first bought line sets it. If the bet buys no line, least
    // stays INT32_MAX and most stays 0.
    LinePay pay{INT32_MAX, 0};
    for (const engine::LineRule& rule : engine::kLineRules) {
        if (bet >= rule.minimumBet) {
            const std::int32_t coins = engine::lineMultiplier(rule, bet) * base;
            pay.least = std::min(pay.least, coins);
            // Only the most is doubled: with multiplier 3, base 10 and doubling 2, this line gives
            // least 30 and most 60.
            pay.most = std::max(pay.most, coins * doubling);
        }
    }
    return pay;
}

// Counts the line rules whose minimum bet is at most the bet, the same test linePayOf uses.
int linesBought(int bet) {
    return static_cast<int>(
        std::count_if(engine::kLineRules.begin(), engine::kLineRules.end(),
                      [&](const engine::LineRule& rule) { return bet >= rule.minimumBet; }));
}

} // namespace ruftaslot::numbers
