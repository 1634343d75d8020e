#include "engine/game_state.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace ruftaslot::engine {

std::int16_t& GameState::stop(int reel) {
    switch (reel) {
    case 1:
        return ReelStop1;
    case 2:
        return ReelStop2;
    case 3:
        return ReelStop3;
    default:
        return ReelStop4;
    }
}

std::int16_t GameState::stop(int reel) const { return const_cast<GameState&>(*this).stop(reel); }

std::string fixedText(const std::string& text) {
    std::string result = text.substr(0, kNameLength);
    result.resize(kNameLength, ' ');
    return result;
}

std::int32_t roundHalfEven(double value) {
    // nearbyint rounds halves to even under the default rounding mode; values out
    // of range are clamped rather than left to undefined behaviour.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()))) {
        return std::isnan(rounded) ? 0 : std::numeric_limits<std::int32_t>::min();
    }
    if (rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

} // namespace ruftaslot::engine
