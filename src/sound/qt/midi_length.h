#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ruftaslot::sound {

// The time of the last event of a Standard MIDI File (formats 0 to 2), in milliseconds,
// following its tempo changes; nothing when the bytes are not such a file or a track is
// damaged. Reads only the bytes given.
std::optional<std::int64_t> sequenceLengthMs(std::string_view bytes);

} // namespace ruftaslot::sound
