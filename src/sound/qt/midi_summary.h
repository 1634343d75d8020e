// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace ruftaslot::sound {

// What a Standard MIDI File (formats 0 to 2) holds, as far as playing it needs: where
// its ticks fall in time, following its tempo changes, and the instruments it sounds.
class MidiSummary {
public:
    // Nothing when the bytes are not such a file or a track is damaged. Reads only the
    // bytes given.
    static std::optional<MidiSummary> read(std::string_view bytes);

    // The time of the last event, in milliseconds.
    std::int64_t lengthMs() const { return m_lengthMs; }
    // The tick that falls at a time from the start.
    std::int64_t tickAt(std::int64_t ms) const;

    // A General MIDI instrument: bank and program.
    using Preset = std::pair<int, int>;
    // The instruments that play a note.
    const std::set<Preset>& presets() const { return m_presets; }

private:
    struct Segment {
        std::uint64_t tick = 0;
        double startMs = 0.0;
        double msPerTick = 0.0;
    };
    std::vector<Segment> m_segments;
    std::int64_t m_lengthMs = 0;
    std::set<Preset> m_presets;
};

} // namespace ruftaslot::sound
