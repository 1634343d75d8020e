#include "engine/game_state.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace ruftaslot::engine {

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
