// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace ruftaslot::sim {

// Parses text that is one JSON value with nothing after it but blanks. Throws
// nlohmann's parse_error for text that is not JSON or has more after the value,
// and std::invalid_argument for what the parser lets through: a NUL byte, which
// it takes for the end of the text, and a key given twice in one object, of
// which it keeps the last.
nlohmann::ordered_json parseStrictly(std::string_view text);

} // namespace ruftaslot::sim
