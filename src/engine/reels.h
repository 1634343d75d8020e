#pragma once

#include "engine/game_state.h"

#include <string>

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

// What reel n (1 to 4) standing at a stop (0..37) shows, for a screen reader:
// "Upper Ace, centre Jackpot, lower Bar".
std::string reelDescription(int reel, int stop);
// Gives reel n's picture the description of the stop it stands on now.
void describeReel(const GameState& state, forms::FrmRuftaSlot& form, int reel);
// Said of a reel while it turns.
inline constexpr const char* kSpinningDescription = "Spinning";

} // namespace ruftaslot::engine
