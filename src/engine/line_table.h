// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pay table read the other way round, for the evaluation of a pull's lines by
// lookup: what each stop shows on each line, and what each line pays for what it
// shows. Shared by the evaluation and the outcome choice, which inlines it.

#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "engine/pay_table.h"
#include "engine/reel_strip.h"

#include <array>
#include <cstdint>

namespace ruftaslot::engine::line_table {

// Where each symbol comes in the order a pull runs the evaluators.
inline constexpr std::array<std::uint8_t, kPayingSymbols> kEvaluationRank = [] {
    std::array<std::uint8_t, kPayingSymbols> rank{};
    for (std::size_t i = 0; i < kEvaluationOrder.size(); ++i) {
        rank[static_cast<std::size_t>(kEvaluationOrder[i])] = static_cast<std::uint8_t>(i);
    }
    return rank;
}();

// The symbol of each line value -2..37 on reels 1 to 3 and on reel 4. A reel
// matches a symbol on a line when its value shows that symbol (or, on reel 4, the
// Wild symbol): the same sets as the evaluators' lists, read the other way.
inline constexpr std::uint8_t kNoSymbol = 15;
inline constexpr auto kSymbolAt = [] {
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

// The symbols a reel at a stop shows on the upper, centre and lower line, a byte
// each from the lowest: its line values' symbols.
constexpr std::uint32_t lineSymbols(const std::array<std::uint8_t, kCells>& strip, int stop) {
    return symbolAt(strip, stop) | std::uint32_t{symbolAt(strip, stop - 1)} << 8 |
           std::uint32_t{symbolAt(strip, stop - 2)} << 16;
}

// lineSymbols of every stop 0..37, for reels 1 to 3 and for reel 4.
inline constexpr auto kLineSymbols = [] {
    std::array<std::array<std::uint32_t, kStops>, 2> table{};
    for (int stop = 0; stop < kStops; ++stop) {
        table[0][static_cast<std::size_t>(stop)] = lineSymbols(kSymbolAt[0], stop);
        table[1][static_cast<std::size_t>(stop)] = lineSymbols(kSymbolAt[1], stop);
    }
    return table;
}();

// Each symbol's payout for each of the 16 match patterns; base 0 for none, and
// none for a line value outside the strip.
struct Pay {
    std::int16_t base = 0;
    std::int8_t quotaIndex = -1;
    std::uint8_t pattern = 0;
};
inline constexpr auto kPayOf = [] {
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

// 0x80 in each of the three line bytes where a and b hold the same symbol.
constexpr std::uint32_t sameBytes(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t x = a ^ b;
    return ~(((x & 0x7F7F7FU) + 0x7F7F7FU) | x) & 0x808080U;
}

constexpr std::uint32_t everyLine(Symbol symbol) {
    return static_cast<std::uint32_t>(symbol) * 0x010101U;
}

// Bets above 9 buy what 9 does, bets below 1 nothing: the tables stop at 9.
inline constexpr std::int32_t kTopBet = 9;
constexpr std::size_t betRow(std::int32_t bet) {
    return static_cast<std::size_t>(bet < 0 ? 0 : bet > kTopBet ? kTopBet : bet);
}

// The LineMultiplier the ten evaluators leave: that of the last line the bet buys.
inline constexpr auto kLastMultiplier = [] {
    std::array<std::int32_t, kTopBet + 1> table{};
    for (std::int32_t bet = 0; bet <= kTopBet; ++bet) {
        for (const LineRule& rule : kLineRules) {
            if (bet >= rule.minimumBet) {
                table[static_cast<std::size_t>(bet)] = lineMultiplier(rule, bet);
            }
        }
    }
    return table;
}();

// Each reel's part of every line's match pattern beside a reel-1 stop, a byte a
// line: 0x04 where reel 2 shows reel 1's symbol, 0x02 where reel 3 does, 0x01
// where reel 4 does or shows the Wild, and 0x10 on the line where reel 4 shows the
// Double. Indexed [reel 2, 3 or 4][reel 1's stop][the reel's stop].
inline constexpr auto kMatchBits = [] {
    std::array<std::array<std::array<std::uint32_t, kStops>, kStops>, 3> table{};
    for (std::size_t s1 = 0; s1 < kStops; ++s1) {
        const std::uint32_t reel1 = kLineSymbols[0][s1];
        for (std::size_t s = 0; s < kStops; ++s) {
            const std::uint32_t reel4 = kLineSymbols[1][s];
            table[0][s1][s] = sameBytes(reel1, kLineSymbols[0][s]) >> 5;
            table[1][s1][s] = sameBytes(reel1, kLineSymbols[0][s]) >> 6;
            table[2][s1][s] =
                (sameBytes(reel1, reel4) | sameBytes(reel4, everyLine(Symbol::Wild))) >> 7 |
                sameBytes(reel4, everyLine(Symbol::Double)) >> 3;
        }
    }
    return table;
}();

// What a line pays at a bet for its reel-1 symbol and its pattern byte of
// kMatchBits (reel 1's bit 0x08 included): multiplier and Double applied, 0 for
// nothing. Indexed [bet][line offset * 320 + symbol * 32 + pattern byte], the place
// of the line's pay; kLineWinAt holds the rest of its win.
inline constexpr std::size_t kPatternBytes = 32;
inline constexpr std::size_t kLineRow = kPayingSymbols * kPatternBytes;
using BetPays = std::array<std::int16_t, 3 * kLineRow>;
inline constexpr auto kLinePays = [] {
    std::array<BetPays, kTopBet + 1> table{};
    for (std::int32_t bet = 0; bet <= kTopBet; ++bet) {
        for (const LineRule& rule : kLineRules) {
            const std::int32_t multiplier = bet >= rule.minimumBet ? lineMultiplier(rule, bet) : 0;
            for (std::size_t symbol = 0; symbol < kPayingSymbols; ++symbol) {
                for (std::uint8_t bits = 0; bits < kPatternBytes; ++bits) {
                    const Pay& pay = kPayOf[symbol][bits & 0xFU];
                    const bool doubled = (bits & 0x10U) != 0 && pay.pattern != kFourOfAKind;
                    table[static_cast<std::size_t>(bet)]
                         [static_cast<std::size_t>(rule.offset) * kLineRow +
                          symbol * kPatternBytes + bits] =
                             static_cast<std::int16_t>(multiplier * pay.base * (doubled ? 2 : 1));
                }
            }
        }
    }
    return table;
}();

// The win of each place of BetPays, all but its amount, which depends on the bet.
inline constexpr auto kLineWinAt = [] {
    std::array<LineWin, 3 * kLineRow> table{};
    for (const LineRule& rule : kLineRules) {
        for (std::size_t symbol = 0; symbol < kPayingSymbols; ++symbol) {
            for (std::uint8_t bits = 0; bits < kPatternBytes; ++bits) {
                const Pay& pay = kPayOf[symbol][bits & 0xFU];
                table[static_cast<std::size_t>(rule.offset) * kLineRow + symbol * kPatternBytes +
                      bits] =
                    LineWin{static_cast<Symbol>(symbol), rule.line, pay.pattern, 0, pay.quotaIndex};
            }
        }
    }
    return table;
}();

// The lines of a reel-1 stop in the order they pay: by the rank of the symbol reel
// 1 shows on them, then upper, centre, lower. Reel 1 alone decides it.
struct LineOrder {
    std::array<std::uint8_t, 3> shift; // of the line's byte in a pattern word
    std::array<std::uint16_t, 3> row;  // of BetPays
};
inline constexpr auto kLineOrder = [] {
    std::array<LineOrder, kStops> table{};
    for (std::size_t s1 = 0; s1 < kStops; ++s1) {
        std::array<std::uint8_t, 3> offsets = {0, 1, 2};
        const auto symbolOn = [&](std::uint8_t offset) {
            return static_cast<std::uint8_t>((kLineSymbols[0][s1] >> (8 * offset)) & 0xFU);
        };
        const auto key = [&](std::uint8_t offset) {
            return kEvaluationRank[symbolOn(offset)] * 3 + offset;
        };
        for (std::size_t k = 1; k < 3; ++k) {
            for (std::size_t j = k; j > 0 && key(offsets[j - 1]) > key(offsets[j]); --j) {
                std::swap(offsets[j - 1], offsets[j]);
            }
        }
        for (std::size_t k = 0; k < 3; ++k) {
            table[s1].shift[k] = static_cast<std::uint8_t>(8 * offsets[k]);
            table[s1].row[k] = static_cast<std::uint16_t>(offsets[k] * kLineRow +
                                                          symbolOn(offsets[k]) * kPatternBytes);
        }
    }
    return table;
}();
static_assert(kLineRules[0].offset == 0 && kLineRules[1].offset == 1 && kLineRules[2].offset == 2);

// Beside a reel-1 stop, each reel's part of the place of every line in the pays
// of a bet, 16 bits a line in the order the lines pay: reel 2's part carries the
// line's row of BetPays and reel 1's bit, and each reel its bits of the pattern
// byte, so that the three parts ORed index the line's pay. Indexed [reel 1's
// stop][reel 2, 3 or 4][the reel's stop].
inline constexpr auto kPayPlaces = [] {
    std::array<std::array<std::array<std::uint64_t, kStops>, 3>, kStops> table{};
    for (std::size_t s1 = 0; s1 < kStops; ++s1) {
        const LineOrder& order = kLineOrder[s1];
        for (std::size_t reel = 0; reel < 3; ++reel) {
            for (std::size_t s = 0; s < kStops; ++s) {
                std::uint64_t places = 0;
                for (std::size_t k = 0; k < 3; ++k) {
                    std::uint64_t place = (kMatchBits[reel][s1][s] >> order.shift[k]) & 0x1FU;
                    if (reel == 0) {
                        place |= order.row[k] | 0x08U;
                    }
                    places |= place << (16 * k);
                }
                table[s1][reel][s] = places;
            }
        }
    }
    return table;
}();

// payingLines for stops all in 0..37 with the pays of the bet, kLinePays[betRow(bet)],
// by lookup; returns what the lines pay.
inline std::int32_t linesOnTheStrip(int s1, int s2, int s3, int s4, const BetPays& pays,
                                    LineWins& paying) {
    const auto& parts = kPayPlaces[static_cast<std::size_t>(s1)];
    const std::uint64_t places = parts[0][static_cast<std::size_t>(s2)] |
                                 parts[1][static_cast<std::size_t>(s3)] |
                                 parts[2][static_cast<std::size_t>(s4)];
    const std::array<std::size_t, 3> place = {places & 0xFFFFU, (places >> 16) & 0xFFFFU,
                                              places >> 32};
    const std::array<std::int32_t, 3> amount = {pays[place[0]], pays[place[1]], pays[place[2]]};
    // Most pulls pay on no line.
    if ((amount[0] | amount[1] | amount[2]) == 0) {
        paying.count = 0;
        return 0;
    }
    int count = 0;
    std::int32_t total = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        if (amount[k] != 0) {
            LineWin& win = paying.lines[static_cast<std::size_t>(count++)];
            win = kLineWinAt[place[k]];
            win.amount = amount[k];
            total += amount[k];
        }
    }
    paying.count = count;
    return total;
}

} // namespace ruftaslot::engine::line_table
