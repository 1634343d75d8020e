// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <system_error>

namespace ruftaslot::files {

// Why a table file of the game's own (best scores, a player's history) is not one it
// could have written. Such a file is read as an empty table.
enum class Damage {
    Header = 1, // not such a file, or a version this game does not know
    Length,     // shorter or longer than its count of entries says
    Count,      // more entries than such a file holds
    Value,      // a figure or a date no game saves
    Name,       // a name that is empty or holds control or reordering characters
    Order,      // best scores out of their order
};
const std::error_category& damageCategory();
inline std::error_code make_error_code(Damage damage) {
    return {static_cast<int>(damage), damageCategory()};
}

} // namespace ruftaslot::files

template <> struct std::is_error_code_enum<ruftaslot::files::Damage> : std::true_type {};
