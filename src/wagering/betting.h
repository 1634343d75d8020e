#pragma once

#include "wagering/wagering.h"

namespace ruftaslot::wagering {

class BankruptcyDisplay;

// Whether the player must be declared bankrupt: owes more than 200 and holds less
// than one whole coin.
bool isInsolvent(const engine::GameState& state);

// BET: one coin from the bank onto the next line; a tenth coin is refused. A
// player without a whole coin goes to bankruptcy or the loan office instead.
// Returns true when it handed over to bankruptcy (the caller runs the display).
bool BET(Desk& desk);

// MaxBET: tops the bet up to nine coins, or to what the bank holds, counting only
// the coins it adds. Returns true when it handed over to bankruptcy.
bool MaxBET(Desk& desk);

// The arrow picture of a line for the coins it carries (0 to 3).
const char* arrowFor(int coins);

} // namespace ruftaslot::wagering
