#pragma once

#include "engine/game_state.h"
#include "engine/lamps.h"
#include "engine/symbols.h"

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

// The ten evaluators in the order of a pull: Cross, Ace, Light, Cherry, Grape,
// Bar, Queen, King, Dollar, Jackpot. WinAmount is added to, never cleared.
void runEvaluatorsInTurn(GameState& state, Lamps& lamps);

// The same run in one pass over the lines: the same win, Quota, lamps,
// LineMultiplier and stops as runEvaluatorsInTurn, at a fraction of the cost.
void runEvaluators(GameState& state, Lamps& lamps);

} // namespace ruftaslot::engine
