// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/reel_strip.h"
#include "engine/symbols.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ruftaslot::engine {

// A set of line values -2..37 as a bit mask (bit v + 2 stands for value v).
using ValueSet = std::uint64_t;

constexpr ValueSet valueSet(std::initializer_list<int> values) {
    ValueSet set = 0;
    for (int v : values) {
        set |= ValueSet{1} << (v - kFirstCell);
    }
    return set;
}

constexpr bool contains(ValueSet set, int value) {
    return value >= kFirstCell && value <= kLastCell && ((set >> (value - kFirstCell)) & 1U) != 0;
}

// A match pattern "1110" as four bits, reel 1 the highest.
constexpr std::uint8_t patternBits(std::string_view pattern) {
    std::uint8_t bits = 0;
    for (char c : pattern) {
        bits = static_cast<std::uint8_t>((bits << 1) | (c == '1' ? 1 : 0));
    }
    return bits;
}

struct Payout {
    std::uint8_t pattern = 0; // four bits, reel 1 the highest
    std::int32_t base = 0;    // coins per coin on the line
    int quotaIndex = -1;      // win kind counted down, -1 for none
};

inline constexpr std::uint8_t kFourOfAKind = 0b1111;

// One evaluator: its symbol, the line values where the symbol lies on reels 1 to 3
// and on reel 4, and its paying patterns in test order.
struct Evaluator {
    Symbol symbol;
    ValueSet reels123;
    ValueSet reel4;
    std::array<Payout, 7> payouts;
    int payoutCount;
};

constexpr Payout pays(std::string_view pattern, std::int32_t base, int quotaIndex = -1) {
    return Payout{patternBits(pattern), base, quotaIndex};
}

// The ten evaluators, in alphabetical order (index = win-kind number).
inline constexpr std::array<Evaluator, kPayingSymbols> kEvaluators = {{
    {Symbol::Ace,
     valueSet({0, 17, 20, 37}),
     valueSet({0, 17, 20, 25, 37}),
     {pays("1110", 75, 0), pays("1111", 100, 1)},
     2},
    {Symbol::Bar,
     valueSet({-2, 5, 15, 25, 35}),
     valueSet({-2, 5, 15, 25, 35}),
     {pays("1100", 2), pays("1101", 2), pays("1110", 20, 2), pays("1111", 50, 3)},
     4},
    {Symbol::Cherry,
     valueSet({7, 12, 22, 27, 31}),
     valueSet({7, 12, 22, 25, 27, 31}),
     {pays("1000", 2), pays("1010", 2), pays("1001", 2), pays("1100", 6), pays("1101", 6),
      pays("1110", 10, 4), pays("1111", 25, 5)},
     7},
    {Symbol::Cross,
     valueSet({32}),
     valueSet({25, 32}),
     {pays("1100", 6), pays("1101", 6), pays("1110", 10, 6), pays("1111", 25, 7)},
     4},
    {Symbol::Dollar,
     valueSet({4, 6, 10, 24}),
     valueSet({6, 10, 24, 25}),
     {pays("1110", 75, 8), pays("1111", 100, 9)},
     2},
    {Symbol::Grape,
     valueSet({1, 11, 21, 30, 33}),
     valueSet({1, 11, 21, 25, 30, 33}),
     {pays("1110", 30, 10), pays("1111", 80, 11)},
     2},
    {Symbol::Jackpot,
     valueSet({-1, 28, 36}),
     valueSet({-1, 25, 28, 36}),
     {pays("1110", 200, 12), pays("1111", 500, 13)},
     2},
    {Symbol::King,
     valueSet({9, 14, 18, 19, 34}),
     valueSet({9, 14, 18, 19, 25, 34}),
     {pays("1110", 75, 14), pays("1111", 100, 15)},
     2},
    {Symbol::Light,
     valueSet({2, 13, 26}),
     valueSet({2, 13, 25, 26}),
     {pays("1110", 200, 16), pays("1111", 300, 17)},
     2},
    {Symbol::Queen,
     valueSet({3, 8, 16, 23, 29}),
     valueSet({3, 8, 16, 23, 25, 29}),
     {pays("1110", 75, 18), pays("1111", 100, 19)},
     2},
}};

// The order in which a pull runs the evaluators.
inline constexpr std::array<Symbol, kPayingSymbols> kEvaluationOrder = {
    Symbol::Cross, Symbol::Ace,   Symbol::Light, Symbol::Cherry, Symbol::Grape,
    Symbol::Bar,   Symbol::Queen, Symbol::King,  Symbol::Dollar, Symbol::Jackpot};

constexpr const Evaluator& evaluatorOf(Symbol symbol) {
    return kEvaluators[static_cast<std::size_t>(symbol)];
}

// The reel-4 value that shows the Double symbol and doubles every pattern but "1111".
inline constexpr int kDoubleValue = 4;

// One pay line: its offset below the stop, the least bet that buys it, the bets
// above which its multiplier becomes 2 and 3, and its lamp.
enum class PayLine { Upper, Centre, Lower };
struct LineRule {
    PayLine line;
    int offset;
    int minimumBet;
    int doubleAbove;
    int tripleAbove;
};
inline constexpr std::array<LineRule, 3> kLineRules = {{
    {PayLine::Upper, 0, 2, 4, 7},
    {PayLine::Centre, 1, 1, 3, 6},
    {PayLine::Lower, 2, 3, 5, 8},
}};

constexpr std::int32_t lineMultiplier(const LineRule& rule, std::int32_t bet) {
    return bet > rule.tripleAbove ? 3 : bet > rule.doubleAbove ? 2 : 1;
}

} // namespace ruftaslot::engine
