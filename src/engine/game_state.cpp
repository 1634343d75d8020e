// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

bool reordersText(std::uint32_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

std::string visibleText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto first = static_cast<unsigned char>(text[i]);
        std::size_t length = first >= 0xF0 && first < 0xF8   ? 4
                             : first >= 0xE0 && first < 0xF0 ? 3
                             : first >= 0xC0 && first < 0xE0 ? 2
                                                             : 1;
        std::uint32_t code = length == 1 ? first : first & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if ((next & 0xC0) != 0x80) {
                // Not UTF-8: the byte stands on its own.
                length = 1;
                code = first;
                break;
            }
            code = code << 6 | (next & 0x3F);
        }
        const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
        if ((length > 1 || first < 0x80) && (control || reordersText(code))) {
            shown += '?';
        } else {
            shown.append(text, i, length);
        }
        i += length;
    }
    return shown;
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
