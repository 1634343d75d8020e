#include "engine/evaluation.h"

#include "engine/pay_table.h"

namespace ruftaslot::engine {

namespace {

// Where each symbol comes in the order a pull runs the evaluators.
constexpr std::array<std::uint8_t, kPayingSymbols> kEvaluationRank = [] {
    std::array<std::uint8_t, kPayingSymbols> rank{};
    for (std::size_t i = 0; i < kEvaluationOrder.size(); ++i) {
        rank[static_cast<std::size_t>(kEvaluationOrder[i])] = static_cast<std::uint8_t>(i);
    }
    return rank;
}();

// The symbol of each line value -2..37 on reels 1 to 3 and on reel 4. A reel
// matches a symbol on a line when its value shows that symbol (or, on reel 4, the
// Wild symbol): the same sets as the evaluators' lists, read the other way.
constexpr std::uint8_t kNoSymbol = 15;
constexpr auto kSymbolAt = [] {
    std::array<std::array<std::uint8_t, kCells>, 2> table{};
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const auto i = static_cast<std::size_t>(cell - kFirstCell);
        table[0][i] = static_cast<std::uint8_t>(cellSymbol(1, cell));
        table[1][i] = static_cast<std::uint8_t>(cellSymbol(4, cell));
    }
    return table;
}();

constexpr std::uint8_t symbolAt(const std::array<std::uint8_t, kCells>& strip, int value) {
    const auto i = static_cast<unsigned>(value - kFirstCell);
    return i < static_cast<unsigned>(kCells) ? strip[i] : kNoSymbol;
}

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

// The symbols a reel at a stop shows on the upper, centre and lower line, a byte
// each from the lowest: its line values' symbols.
constexpr std::uint32_t lineSymbols(const std::array<std::uint8_t, kCells>& strip, int stop) {
    return symbolAt(strip, stop) | std::uint32_t{symbolAt(strip, stop - 1)} << 8 |
           std::uint32_t{symbolAt(strip, stop - 2)} << 16;
}

// lineSymbols of every stop 0..37, for reels 1 to 3 and for reel 4.
constexpr auto kLineSymbols = [] {
    std::array<std::array<std::uint32_t, kStops>, 2> table{};
    for (int stop = 0; stop < kStops; ++stop) {
        table[0][static_cast<std::size_t>(stop)] = lineSymbols(kSymbolAt[0], stop);
        table[1][static_cast<std::size_t>(stop)] = lineSymbols(kSymbolAt[1], stop);
    }
    return table;
}();

// Only a damaged machine file puts a reel outside 0..37; kept out of the way.
[[gnu::noinline]] std::uint32_t strayLineSymbols(int strip, int stop) {
    return lineSymbols(kSymbolAt[static_cast<std::size_t>(strip)], stop);
}

inline std::uint32_t lineSymbolsAt(int strip, int stop) {
    return isStop(stop)
               ? kLineSymbols[static_cast<std::size_t>(strip)][static_cast<std::size_t>(stop)]
               : strayLineSymbols(strip, stop);
}

// Each symbol's payout for each of the 16 match patterns; base 0 for none, and
// none for a line value outside the strip.
struct Pay {
    std::int16_t base = 0;
    std::int8_t quotaIndex = -1;
    std::uint8_t pattern = 0;
};
constexpr auto kPayOf = [] {
    std::array<std::array<Pay, 16>, kNoSymbol + 1> table{};
    for (const Evaluator& evaluator : kEvaluators) {
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            const Payout& payout = evaluator.payouts[static_cast<std::size_t>(i)];
            table[static_cast<std::size_t>(evaluator.symbol)][payout.pattern] =
                Pay{static_cast<std::int16_t>(payout.base),
                    static_cast<std::int8_t>(payout.quotaIndex), payout.pattern};
        }
    }
    return table;
}();

// The LineMultiplier the ten evaluators leave: that of the last line the bet buys.
constexpr std::int32_t lastMultiplier(std::int32_t bet) {
    std::int32_t multiplier = 0;
    for (const LineRule& rule : kLineRules) {
        if (bet >= rule.minimumBet) {
            multiplier = lineMultiplier(rule, bet);
        }
    }
    return multiplier;
}

// 0x80 in each of the three line bytes where a and b hold the same symbol.
constexpr std::uint32_t sameBytes(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t x = a ^ b;
    return ~(((x & 0x7F7F7FU) + 0x7F7F7FU) | x) & 0x808080U;
}

constexpr std::uint32_t everyLine(Symbol symbol) {
    return static_cast<std::uint32_t>(symbol) * 0x010101U;
}

void lowerStops(GameState& state, int by) {
    state.ReelStop1 = static_cast<std::int16_t>(state.ReelStop1 - by);
    state.ReelStop2 = static_cast<std::int16_t>(state.ReelStop2 - by);
    state.ReelStop3 = static_cast<std::int16_t>(state.ReelStop3 - by);
    state.ReelStop4 = static_cast<std::int16_t>(state.ReelStop4 - by);
}

} // namespace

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
                auto& counter = state.Quota[static_cast<std::size_t>(payout.quotaIndex)];
                counter = static_cast<std::int16_t>(counter - 1);
            }
            break;
        }
    }
    lowerStops(state, -2);
}

void payingLines(const GameState& state, LineWins& paying) {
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

LineWins payingLines(const GameState& state) {
    LineWins paying;
    payingLines(state, paying);
    return paying;
}

void settleLines(GameState& state, Lamps& lamps, const LineWins& lines) {
    if (state.Bet >= 1) {
        state.LineMultiplier = lastMultiplier(state.Bet);
    }
    for (int i = 0; i < lines.count; ++i) {
        const LineWin& line = lines.lines[static_cast<std::size_t>(i)];
        state.WinAmount += line.amount;
        lamps.light(line.line);
        if (line.quotaIndex >= 0) {
            auto& counter = state.Quota[static_cast<std::size_t>(line.quotaIndex)];
            counter = static_cast<std::int16_t>(counter - 1);
        }
    }
}

void runEvaluators(GameState& state, Lamps& lamps, LineWins* wins) {
    const LineWins lines = payingLines(state);
    settleLines(state, lamps, lines);
    if (wins != nullptr) {
        *wins = lines;
    }
}

} // namespace ruftaslot::engine
