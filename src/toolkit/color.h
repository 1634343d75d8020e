// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace ruftaslot::toolkit {

// A colour as #RRGGBB.
struct Color {
    // Packed as 0xRRGGBB; each accessor shifts and truncates to one byte, so 0xC0C0C0 gives red,
    // green and blue of 192.
    std::uint32_t rgb = 0;

    constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(rgb >> 16); }
    constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(rgb >> 8); }
    constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(rgb); }
    friend constexpr bool operator==(Color, Color) = default;
};

constexpr Color rgb(std::uint32_t value) { return Color{value}; }

// Pixels become twips by multiplying by this: a 32-pixel picture is 480 twips.
inline constexpr int kTwipsPerPixel = 15;

} // namespace ruftaslot::toolkit
