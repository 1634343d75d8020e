#include "windows/game.h"

namespace ruftaslot::windows {

// Nothing counts up yet; the wagering wiring fills this in.
void Game::finishCountUp() {}

} // namespace ruftaslot::windows
