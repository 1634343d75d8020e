// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"

#include <array>
#include <cstdint>

namespace ruftaslot::engine {

// The forced-win rows, one per bet: a pull qualifies when CycleBets mod m lies in
// 0..bet-1 and a fresh draw passes the chance test.
enum class ChanceTest { EqualsOne, LessThanTwo };
struct ForcedRow {
    std::int32_t bet;
    std::int32_t modulus;
    int drawBelow;
    ChanceTest test;
};
inline constexpr std::array<ForcedRow, 9> kForcedRows = {{
    {1, 10, 2, ChanceTest::EqualsOne},
    {2, 30, 2, ChanceTest::EqualsOne},
    {3, 45, 3, ChanceTest::EqualsOne},
    {4, 60, 3, ChanceTest::EqualsOne},
    {5, 75, 3, ChanceTest::EqualsOne},
    {6, 90, 3, ChanceTest::EqualsOne},
    {7, 105, 6, ChanceTest::LessThanTwo},
    {8, 115, 6, ChanceTest::LessThanTwo},
    {9, 117, 6, ChanceTest::LessThanTwo},
}};

// How a reel of a forced arrangement takes its entry: a fixed entry, the entry of
// a draw below n, or the stop it already has.
struct Take {
    enum class How : std::uint8_t { Entry, Draw, Keep };
    How how;
    int n;
};
constexpr Take e(int index) { return Take{Take::How::Entry, index}; }
constexpr Take draw(int n) { return Take{Take::How::Draw, n}; }
inline constexpr Take keep{Take::How::Keep, 0};

// One row of the forced arrangement table: the entries (a cell of the kind's
// symbol, plus 2) and how reels 1 to 4 take theirs.
struct Arrangement {
    std::array<std::int16_t, 8> entries;
    std::array<Take, 4> reels;
};

inline constexpr std::array<Arrangement, kWinKinds> kArrangements = {{
    {{2, 19, 22, 19, 2, 22, 2, 19}, {e(1), e(0), draw(8), draw(8)}},    // 0 Ace
    {{2, 19, 22, 19, 2, 22, 2, 19}, {draw(8), draw(8), draw(8), keep}}, // 1 Ace
    {{7, 17, 37, 27, 7, 17, 37, 27}, {e(0), e(1), draw(8), draw(8)}},   // 2 Bar
    {{7, 17, 37, 27, 7, 17, 37, 27}, {e(2), e(0), draw(8), keep}},      // 3 Bar
    {{9, 14, 24, 29, 33, 14, 24, 29}, {e(1), e(4), draw(8), draw(8)}},  // 4 Cherry
    {{9, 14, 24, 29, 33, 14, 24, 29}, {e(0), e(3), draw(8), keep}},     // 5 Cherry
    {{27, 34, 27, 34}, {e(0), e(1), draw(2), draw(2)}},                 // 6 Cross
    {{27, 34, 27, 34}, {e(1), e(0), draw(2), keep}},                    // 7 Cross
    {{6, 8, 12, 26, 6, 8, 12, 26}, {e(2), e(0), draw(8), draw(8)}},     // 8 Dollar
    {{6, 8, 12, 26, 6, 8, 12, 26}, {e(0), e(1), draw(8), keep}},        // 9 Dollar
    {{3, 13, 23, 35, 32, 13, 23, 35}, {e(3), e(1), draw(8), draw(8)}},  // 10 Grape
    {{3, 13, 23, 35, 35, 13, 23, 35}, {e(2), e(0), draw(8), keep}},     // 11 Grape
    {{30, 1, 30, 1, 30, 1, 30, 1}, {e(0), e(1), draw(8), draw(8)}},     // 12 Jackpot
    {{30, 1, 30, 1, 30, 1, 30, 1}, {e(1), e(0), draw(8), keep}},        // 13 Jackpot
    {{11, 16, 20, 36, 21, 16, 20, 36}, {e(3), e(1), draw(8), draw(8)}}, // 14 King
    {{11, 16, 20, 36, 21, 16, 20, 36}, {e(2), e(0), draw(8), keep}},    // 15 King
    {{4, 15, 28, 4, 15, 28}, {e(1), e(0), draw(6), draw(6)}},           // 16 Light
    {{4, 15, 28, 4, 15, 28}, {e(0), e(2), draw(6), keep}},              // 17 Light
    {{10, 18, 25, 31, 5, 18, 25, 31}, {e(3), e(2), draw(8), draw(8)}},  // 18 Queen
    {{10, 18, 25, 31, 10, 18, 25, 31}, {e(2), e(1), draw(8), keep}},    // 19 Queen
}};

} // namespace ruftaslot::engine
