// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/evaluation.h"

#include "engine/line_table.h"
#include "engine/pay_table.h"

namespace ruftaslot::engine {

namespace {

using namespace line_table;

constexpr bool tablesMatchTheLists() {
    for (const Evaluator& evaluator : kEvaluators) {
        const auto symbol = static_cast<std::uint8_t>(evaluator.symbol);
        for (int value = kFirstCell - 1; value <= kLastCell + 1; ++value) {
            const std::uint8_t on4 = symbolAt(kSymbolAt[1], value);
            if ((symbolAt(kSymbolAt[0], value) == symbol) != contains(evaluator.reels123, value) ||
                (on4 == symbol || on4 == static_cast<std::uint8_t>(Symbol::Wild)) !=
                    contains(evaluator.reel4, value)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(tablesMatchTheLists());

// Only a damaged machine file puts a reel outside 0..37; kept out of the way.
[[gnu::noinline]] std::uint32_t strayLineSymbols(int strip, int stop) {
    return lineSymbols(kSymbolAt[static_cast<std::size_t>(strip)], stop);
}

inline std::uint32_t lineSymbolsAt(int strip, int stop) {
    return isStop(stop)
               ? kLineSymbols[static_cast<std::size_t>(strip)][static_cast<std::size_t>(stop)]
               : strayLineSymbols(strip, stop);
}

void lowerStops(GameState& state, int by) {
    state.ReelStop1 = static_cast<std::int16_t>(state.ReelStop1 - by);
    state.ReelStop2 = static_cast<std::int16_t>(state.ReelStop2 - by);
    state.ReelStop3 = static_cast<std::int16_t>(state.ReelStop3 - by);
    state.ReelStop4 = static_cast<std::int16_t>(state.ReelStop4 - by);
}

// payingLines for any stops and any bet: the lines tested in line order and
// each put after the earlier lines of its symbol's rank or below.
void linesAtAnyStops(const GameState& state, LineWins& paying) {
    const std::uint32_t reel1 = lineSymbolsAt(0, state.ReelStop1);
    const std::uint32_t reel2 = lineSymbolsAt(0, state.ReelStop2);
    const std::uint32_t reel3 = lineSymbolsAt(0, state.ReelStop3);
    const std::uint32_t reel4 = lineSymbolsAt(1, state.ReelStop4);
    // Every line's match pattern at once, a byte each: reel 2's bit, reel 3's,
    // reel 4's (its own symbol or the Wild), and reel 1's, which always matches.
    const std::uint32_t patterns =
        sameBytes(reel1, reel2) >> 5 | sameBytes(reel1, reel3) >> 6 |
        (sameBytes(reel1, reel4) | sameBytes(reel4, everyLine(Symbol::Wild))) >> 7 | 0x080808U;
    const std::uint32_t doubled = sameBytes(reel4, everyLine(Symbol::Double));

    paying.count = 0;
    std::array<std::uint8_t, 3> ranks{};
    const auto test = [&](const LineRule& rule) {
        if (state.Bet < rule.minimumBet) {
            return;
        }
        const int shift = 8 * rule.offset;
        const std::uint32_t symbol = (reel1 >> shift) & 0xFU;
        const std::uint32_t pattern = (patterns >> shift) & 0xFU;
        const Pay& pay = kPayOf[symbol][pattern];
        if (pay.base == 0) {
            return;
        }
        const std::int32_t factor =
            pattern != kFourOfAKind && ((doubled >> shift) & 0x80U) != 0 ? 2 : 1;
        const LineWin found{static_cast<Symbol>(symbol), rule.line, pay.pattern,
                            lineMultiplier(rule, state.Bet) * pay.base * factor, pay.quotaIndex};
        const std::uint8_t rank = kEvaluationRank[symbol];
        // Lines come in order, so a line goes after every earlier line of its rank.
        auto at = static_cast<std::size_t>(paying.count);
        while (at > 0 && ranks[at - 1] > rank) {
            paying.lines[at] = paying.lines[at - 1];
            ranks[at] = ranks[at - 1];
            --at;
        }
        paying.lines[at] = found;
        ranks[at] = rank;
        ++paying.count;
    };
    // Written out, so that each line's constants fold.
    test(kLineRules[0]);
    test(kLineRules[1]);
    test(kLineRules[2]);
}

} // namespace

std::int32_t findPayingLines(const GameState& state, LineWins& paying) {
    if (isStop(state.ReelStop1) && isStop(state.ReelStop2) && isStop(state.ReelStop3) &&
        isStop(state.ReelStop4)) {
        return linesOnTheStrip(state.ReelStop1, state.ReelStop2, state.ReelStop3, state.ReelStop4,
                               kLinePays[betRow(state.Bet)], paying);
    }
    linesAtAnyStops(state, paying);
    std::int32_t total = 0;
    for (int i = 0; i < paying.count; ++i) {
        total += paying.lines[static_cast<std::size_t>(i)].amount;
    }
    return total;
}

void payingLines(const GameState& state, LineWins& paying) { findPayingLines(state, paying); }

void evaluate(Symbol symbol, GameState& state, Lamps& lamps) {
    const Evaluator& evaluator = evaluatorOf(symbol);
    for (const LineRule& rule : kLineRules) {
        // The stops step down one line at a time: the line value is the stop less
        // the line's offset.
        if (rule.offset > 0) {
            lowerStops(state, 1);
        }
        const std::int32_t doubling = state.ReelStop4 == kDoubleValue ? 2 : 1;
        if (state.Bet < rule.minimumBet) {
            continue;
        }
        state.LineMultiplier = lineMultiplier(rule, state.Bet);
        // Every paying pattern begins with reel 1.
        if (!contains(evaluator.reels123, state.ReelStop1)) {
            continue;
        }
        const std::uint8_t pattern = static_cast<std::uint8_t>(
            0b1000 | (contains(evaluator.reels123, state.ReelStop2) ? 0b0100 : 0) |
            (contains(evaluator.reels123, state.ReelStop3) ? 0b0010 : 0) |
            (contains(evaluator.reel4, state.ReelStop4) ? 0b0001 : 0));
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            const Payout& payout = evaluator.payouts[static_cast<std::size_t>(i)];
            if (payout.pattern != pattern) {
                continue;
            }
            const std::int32_t factor = pattern == kFourOfAKind ? 1 : doubling;
            state.WinAmount += state.LineMultiplier * payout.base * factor;
            lamps.light(rule.line);
            if (payout.quotaIndex >= 0) {
                countOff(state.Quota[static_cast<std::size_t>(payout.quotaIndex)]);
            }
            break;
        }
    }
    lowerStops(state, -2);
}

LineWins payingLines(const GameState& state) {
    LineWins paying;
    payingLines(state, paying);
    return paying;
}

void settleLines(GameState& state, Lamps& lamps, const LineWins& lines) {
    if (state.Bet >= 1) {
        state.LineMultiplier = kLastMultiplier[betRow(state.Bet)];
    }
    payLines(state, lamps, lines);
}

void runEvaluators(GameState& state, Lamps& lamps, LineWins* wins) {
    const LineWins lines = payingLines(state);
    settleLines(state, lamps, lines);
    if (wins != nullptr) {
        *wins = lines;
    }
}

} // namespace ruftaslot::engine
