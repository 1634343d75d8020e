#pragma once

#include "wagering/wagering.h"

#include <cstdint>

namespace ruftaslot::wagering {

class BankruptcyDisplay;

// Whether the player must be declared bankrupt: owes more than 200 and holds less
// than one whole coin.
bool isInsolvent(const engine::GameState& state);

// What bets took: coins from the bank, and what they added to each count (which
// round on their own when MaxBET takes a half coin). Undone exactly, it gives back
// what the bank paid.
struct Stake {
    double bank = 0;
    std::int32_t totalBets = 0;
    std::int32_t cycleBets = 0;

    Stake& operator+=(const Stake& more);
};

// What BET or MaxBET did: handed over to bankruptcy (the caller runs the display),
// or took `took`.
struct BetResult {
    bool bankrupt = false;
    Stake took;
};

// BET: one coin from the bank onto the next line; a tenth coin is refused. A
// player without a whole coin goes to bankruptcy or the loan office instead.
BetResult BET(Desk& desk);

// MaxBET: tops the bet up to nine coins, or to what the bank holds, counting only
// the coins it adds.
BetResult MaxBET(Desk& desk);

// The arrow picture of a line for the coins it carries (0 to 3).
const char* arrowFor(int coins);

} // namespace ruftaslot::wagering
