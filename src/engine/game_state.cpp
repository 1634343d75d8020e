#include "engine/game_state.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace ruftaslot::engine {

std::string cutText(const std::string& text) {
    if (text.size() <= kNameLength) {
        return text;
    }
    auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    // Back to the lead byte of a character that runs past the cut, if there is one;
    // bytes that are not UTF-8 are cut where they stand.
    std::size_t lead = kNameLength;
    while (lead > 0 && kNameLength - lead < 3 && continuation(lead)) {
        --lead;
    }
    const unsigned char first = byte(lead);
    const std::size_t length = first >= 0xF0 && first < 0xF8   ? 4
                               : first >= 0xE0 && first < 0xF0 ? 3
                               : first >= 0xC0 && first < 0xE0 ? 2
                                                               : 1;
    return text.substr(0, lead + length > kNameLength && length > 1 ? lead : kNameLength);
}

std::string fixedText(const std::string& text) {
    std::string result = cutText(text);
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
