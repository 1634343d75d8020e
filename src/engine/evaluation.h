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

void Ace(GameState& state, Lamps& lamps);
void Bar(GameState& state, Lamps& lamps);
void Cherry(GameState& state, Lamps& lamps);
void Cross(GameState& state, Lamps& lamps);
void Dollar(GameState& state, Lamps& lamps);
void Grape(GameState& state, Lamps& lamps);
void Jackpot(GameState& state, Lamps& lamps);
void King(GameState& state, Lamps& lamps);
void Light(GameState& state, Lamps& lamps);
void Queen(GameState& state, Lamps& lamps);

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

// The ten evaluators in the order of a pull: Cross, Ace, Light, Cherry, Grape,
// Bar, Queen, King, Dollar, Jackpot, with the same effects, in the same order, as
// calling them one after another. WinAmount is added to, never cleared. When
// wins is given, it is filled with the paying lines.
void runEvaluators(GameState& state, Lamps& lamps, LineWins* wins = nullptr);

// What the ten evaluators would add to WinAmount, with the lamps they would light
// and the LineMultiplier they would leave, but Quota and WinAmount untouched: a
// trial of an outcome choice, whose counts down are put back at once.
std::int32_t trialWin(GameState& state, Lamps& lamps);

} // namespace ruftaslot::engine
