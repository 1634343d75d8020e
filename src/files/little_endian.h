// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ruftaslot::files {

// Appends the low `width` bytes of `value`, least significant first.
inline void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The `width` bytes from `at`, least significant first; they must lie within `bytes`.
inline std::uint64_t getLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at,
                                     int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        value |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    }
    return value;
}

} // namespace ruftaslot::files
