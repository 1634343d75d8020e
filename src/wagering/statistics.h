#pragma once

#include "engine/game_state.h"

namespace ruftaslot::forms {
class FrmRuftaSlot;
}

namespace ruftaslot::wagering {

// How the statistics of a refused tenth coin and of the window's load are written:
// with a blank after each, and the loan with its fraction.
enum class Trailing { None, Blank };

// Label17 hit rate, Label11 total bets, Label12 total wins, Label13 loan.
void showBetStatistics(forms::FrmRuftaSlot& form, const engine::GameState& state,
                       Trailing trailing);

} // namespace ruftaslot::wagering
