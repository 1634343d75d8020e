#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "engine/lamps.h"

namespace ruftaslot::forms {
class FrmRuftaSlot;
}
namespace ruftaslot::sound {
struct Devices;
}
namespace ruftaslot::toolkit {
class Pictures;
}

namespace ruftaslot::engine {

// What the machine window's handlers work on: the one GameState, the window's
// controls, its two sound devices, the draws, the lamps and the picture loader.
struct Machine {
    GameState& state;
    forms::FrmRuftaSlot& form;
    sound::Devices& devices;
    Draws& draws;
    Lamps& lamps;
    toolkit::Pictures& pictures;
};

} // namespace ruftaslot::engine
