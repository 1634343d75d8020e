// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "engine/lamps.h"
#include "engine/pay_table.h"
#include "engine/symbols.h"

#include <array>
#include <cstdint>

namespace ruftaslot::engine {

// One evaluator: tests every pay line the bet has bought for the symbol on the
// state's four stops, adds each line's pay to WinAmount, lights the line's lamp,
// and counts every three or four of a kind off Quota (no floor). Any stops and any
// bet are accepted; the stops are as they were when it returns.
void evaluate(Symbol symbol, GameState& state, Lamps& lamps);

// A line that paid in one run of the ten evaluators.
struct LineWin {
    Symbol symbol = Symbol::Ace;
    PayLine line = PayLine::Centre;
    std::uint8_t pattern = 0; // four bits, reel 1 the highest
    std::int32_t amount = 0;  // coins added to WinAmount
    int quotaIndex = -1;      // win kind counted down, -1 for none
};

// The paying lines of one run, in the order they were paid. Only the symbol on
// reel 1 can pay on a line, so a run pays at most once a line.
struct LineWins {
    std::array<LineWin, 3> lines{};
    int count = 0;
};

// The lines the ten evaluators would pay on the state's stops at its bet, in the
// order they would pay them (Cross, Ace, Light, Cherry, Grape, Bar, Queen, King,
// Dollar, Jackpot; within a symbol, upper, centre, lower). Changes nothing.
LineWins payingLines(const GameState& state);
// The same, into lines at hand.
void payingLines(const GameState& state, LineWins& lines);
// The same, returning the coins the lines pay together.
std::int32_t findPayingLines(const GameState& state, LineWins& lines);

// What the ten evaluators do once they have found these lines on the state's stops
// at its bet: each line's pay added to WinAmount, its lamp lit and its win kind
// counted off Quota, in order, and LineMultiplier left at the last line's.
void settleLines(GameState& state, Lamps& lamps, const LineWins& lines);

// settleLines but for LineMultiplier, which it leaves as it is.
inline void payLines(GameState& state, Lamps& lamps, const LineWins& lines) {
    for (int i = 0; i < lines.count; ++i) {
        const LineWin& line = lines.lines[static_cast<std::size_t>(i)];
        state.WinAmount += line.amount;
        lamps.light(line.line);
        if (line.quotaIndex >= 0) {
            countOff(state.Quota[static_cast<std::size_t>(line.quotaIndex)]);
        }
    }
}

// The ten evaluators in the order of a pull, with the same effects, in the same
// order, as calling them one after another: settleLines of payingLines. WinAmount
// is added to, never cleared. When wins is given, it is filled with the paying
// lines.
void runEvaluators(GameState& state, Lamps& lamps, LineWins* wins = nullptr);

} // namespace ruftaslot::engine
