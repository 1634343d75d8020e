// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_text.h"

namespace ruftaslot::sim {

std::string shownSafely(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        // Read as unsigned, a byte such as 0xE9 compares above 0x7f and indexes kHex by its two
        // nibbles, becoming \xe9.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\') {
            // A literal backslash is doubled, so text that already holds \x41 reads back
            // differently from an escaped byte.
            shown += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7f) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += static_cast<char>(byte);
        }
    }
    // With the default limit of npos, no text is longer, so "..." never appears.
    if (text.size() > limit) {
        shown += "...";
    }
    return shown;
}

} // namespace ruftaslot::sim
