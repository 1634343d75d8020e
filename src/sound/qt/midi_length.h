#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ruftaslot::sound {

// The timing of a Standard MIDI File (formats 0 to 2): where its ticks fall in time,
// following its tempo changes.
class SequenceTiming {
public:
    // Nothing when the bytes are not such a file or a track is damaged. Reads only the
    // bytes given.
    static std::optional<SequenceTiming> read(std::string_view bytes);

    // The time of the last event, in milliseconds.
    std::int64_t lengthMs() const { return m_lengthMs; }
    // The tick that falls at a time from the start.
    std::int64_t tickAt(std::int64_t ms) const;

private:
    struct Segment {
        std::uint64_t tick = 0;
        double startMs = 0.0;
        double msPerTick = 0.0;
    };
    std::vector<Segment> m_segments;
    std::int64_t m_lengthMs = 0;
};

} // namespace ruftaslot::sound
