#pragma once

#include "engine/game_state.h"

namespace ruftaslot::forms {
class FrmRuftaSlot;
}

namespace ruftaslot::engine {

// Fills ReelTop with the picture position of every stop.
void fillReelTop(GameState& state);

// Places reel n's picture at ReelTop of its stop; a stop outside 0..37 is not
// placed and the picture stays where it was.
void placeReel(GameState& state, forms::FrmRuftaSlot& form, int reel);
void placeReels(GameState& state, forms::FrmRuftaSlot& form);

} // namespace ruftaslot::engine
