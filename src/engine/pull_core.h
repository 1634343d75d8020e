#pragma once

#include "engine/draws.h"
#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "engine/holds.h"
#include "engine/lamps.h"
#include "engine/outcome.h"

#include <cstdint>
#include <optional>

namespace ruftaslot::engine {

// The braking speeds a spin draws for reels 2, 3 and 4, in that order, whenever
// its braking phase begins.
struct BrakingSpeeds {
    int reel2;
    int reel3;
    int reel4;
};
BrakingSpeeds drawBrakingSpeeds(Draws& draws);

// The draw after a losing pull that offers the Hold buttons: below 12, less than 5.
bool drawHoldOffer(Draws& draws);

struct HeadlessPull {
    std::int32_t win = 0;
    bool holdsOffered = false;
    OutcomeReport outcome;
    LineWins lines; // the paying lines of the final evaluation
};

// A whole pull without a window, for the simulator: choose the outcome, make the
// spin's braking draws, evaluate the final stops (lamps lit, Quota counted), add a
// win to CyclePaid, clear the bet and make the hold-offer draw after a loss. The
// win stays in WinAmount for the caller to count. Does nothing when Bet is 0.
HeadlessPull pullWithoutWindow(GameState& state, const HeldReels& held, Draws& draws, Lamps& lamps);

} // namespace ruftaslot::engine
