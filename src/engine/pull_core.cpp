#include "engine/pull_core.h"

#include "engine/evaluation.h"

namespace ruftaslot::engine {

BrakingSpeeds drawBrakingSpeeds(Draws& draws) {
    BrakingSpeeds speeds{};
    speeds.reel2 = 100 + draws.below(200);
    speeds.reel3 = 100 + draws.below(200);
    speeds.reel4 = 150 + draws.below(200);
    return speeds;
}

bool drawHoldOffer(Draws& draws) { return draws.below(12) < 5; }

HeadlessPull pullWithoutWindow(GameState& state, const HeldReels& held, Draws& draws,
                               Lamps& lamps) {
    HeadlessPull result;
    if (state.Bet == 0) {
        return result;
    }
    result.outcome = chooseOutcome(state, held, draws, lamps);
    state.LampTop = state.LampCentre = state.LampBottom = kFalse;
    drawBrakingSpeeds(draws);
    runEvaluators(state, lamps, &result.lines);
    result.win = state.WinAmount;
    if (state.WinAmount > 0) {
        addCoins(state.CyclePaid, state.WinAmount);
        state.WinShowing = kTrue;
    }
    state.Bet = 0;
    if (state.WinAmount == 0) {
        result.holdsOffered = drawHoldOffer(draws);
    }
    return result;
}

} // namespace ruftaslot::engine
