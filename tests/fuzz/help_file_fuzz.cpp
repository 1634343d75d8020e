// SPDX-License-Identifier: GPL-3.0-or-later
// Any help file: the reader returns or reports, never crashes.
#include "toolkit/help_file.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)ruftaslot::toolkit::parseHelpFile(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        // A reader may refuse a damaged file by throwing; it must not crash.
    }
    return 0;
}
