// SPDX-License-Identifier: GPL-3.0-or-later
#include "strict_json.h"

#include "safe_text.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ruftaslot::sim {

using Json = nlohmann::ordered_json;

// Rejects NUL bytes before parsing, then passes a callback to nlohmann's parser that keeps a stack
// with one key set for each object still open. A key already in the innermost set throws.
Json parseStrictly(std::string_view text) {
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        // Byte positions count from one, so a NUL at offset 0 is reported as byte 1.
        throw std::invalid_argument("byte " + std::to_string(nul + 1) +
                                    " is a NUL, which JSON text never holds");
    }
    // The keys of each object open at the point the parser has reached.
    std::vector<std::set<std::string>> open;
    // Each object gets its own set, so {"a":{"a":1}} passes while {"a":1,"a":2} throws. Returning
    // true keeps every parsed value.
    const Json::parser_callback_t keysOnce = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            open.pop_back();
        } else if (event == Json::parse_event_t::key &&
                   !open.back().insert(parsed.get<std::string>()).second) {
            throw std::invalid_argument(
                "key " +
                shownSafely(parsed.dump(-1, ' ', false, Json::error_handler_t::replace), 40) +
                " is given twice");
        }
        return true;
    };
    return Json::parse(text, keysOnce);
}

} // namespace ruftaslot::sim
