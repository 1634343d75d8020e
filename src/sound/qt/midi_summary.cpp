// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/midi_summary.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace ruftaslot::sound {

namespace {

// A cursor over the file's bytes that never reads past them: each read reports running out as an
// empty optional, and m_at never passes the size.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    std::size_t left() const { return m_bytes.size() - m_at; }

    std::optional<std::uint32_t> byte() {
        if (atEnd()) {
            return std::nullopt;
        }
        return static_cast<unsigned char>(m_bytes[m_at++]);
    }
    std::optional<std::uint32_t> bigEndian(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const auto b = byte();
            if (!b) {
                return std::nullopt;
            }
            value = value << 8 | *b;
        }
        return value;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    std::optional<std::uint32_t> quantity() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = byte();
            if (!b) {
                return std::nullopt;
            }
            // Seven bits a byte while the high bit is set: 81 00 reads as 128; a fourth continued
            // byte fails.
            value = value << 7 | (*b & 0x7f);
            if ((*b & 0x80) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }
    bool skip(std::size_t count) {
        if (count > left()) {
            return false;
        }
        m_at += count;
        return true;
    }
    std::string_view take(std::size_t count) {
        const std::string_view part = m_bytes.substr(m_at, std::min(count, left()));
        m_at += part.size();
        return part;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

struct Track {
    std::uint64_t lastTick = 0;
    std::map<std::uint64_t, std::uint32_t> tempos; // tick -> microseconds a quarter note
    // Each bank and program pair that sounded a note in this track.
    std::set<MidiSummary::Preset> presets;
};

// Bank and program state is local to one track, so a program change in one track never colours
// notes in another.
std::optional<Track> readTrack(std::string_view bytes) {
    Reader in(bytes);
    Track track;
    std::uint64_t tick = 0;
    std::uint32_t running = 0;
    // General MIDI: channel 10 plays the drum kits of bank 128.
    std::array<int, 16> banks{};
    banks[9] = 128;
    std::array<int, 16> programs{};
    while (!in.atEnd()) {
        const auto delta = in.quantity();
        auto status = in.byte();
        if (!delta || !status) {
            return std::nullopt;
        }
        tick += *delta;
        // Set before the end-of-track check, so that event's delta counts toward the length.
        track.lastTick = tick;
        if (*status == 0xff) {
            const auto type = in.byte();
            const auto length = in.quantity();
            if (!type || !length || *length > in.left()) {
                return std::nullopt;
            }
            const std::string_view data = in.take(*length);
            if (*type == 0x2f) {
                break;
            }
            if (*type == 0x51 && data.size() == 3) {
                const auto at = [&data](std::size_t i) {
                    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[i]));
                };
                const std::uint32_t tempo = at(0) << 16 | at(1) << 8 | at(2);
                // A zero tempo is dropped, which keeps every segment's ms per tick above zero for
                // tickAt's division.
                if (tempo > 0) {
                    track.tempos[tick] = tempo;
                }
            }
            continue;
        }
        if (*status == 0xf0 || *status == 0xf7) {
            const auto length = in.quantity();
            if (!length || !in.skip(*length)) {
                return std::nullopt;
            }
            continue;
        }
        std::array<std::uint32_t, 2> data{};
        std::size_t given = 0;
        if (*status & 0x80) {
            running = *status;
        } else if (running != 0) {
            // Running status reuses the previous status; the byte already read fills the first
            // data slot, so one fewer is read below.
            data[given++] = *status; // running status: this was the first data byte
        } else {
            return std::nullopt;
        }
        const std::uint32_t kind = running & 0xf0;
        const std::size_t count = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
        // Reads the data bytes rather than skipping them, since program, bank and velocity are
        // used below.
        for (; given < count; ++given) {
            const auto b = in.byte();
            if (!b) {
                return std::nullopt;
            }
            data[given] = *b;
        }
        const std::size_t channel = running & 0x0f;
        if (kind == 0xc0) {
            programs[channel] = static_cast<int>(data[0]);
        } else if (kind == 0xb0 && data[0] == 0) {
            banks[channel] = static_cast<int>(data[1]);
        } else if (kind == 0x90 && data[1] > 0) {
            track.presets.insert({banks[channel], programs[channel]});
        }
    }
    return track;
}

} // namespace

std::optional<MidiSummary> MidiSummary::read(std::string_view bytes) {
    Reader in(bytes);
    if (in.take(4) != "MThd") {
        return std::nullopt;
    }
    const auto headerLength = in.bigEndian(4);
    const auto format = in.bigEndian(2);
    const auto tracks = in.bigEndian(2);
    const auto division = in.bigEndian(2);
    // Header length under six, format above 2, no tracks or a zero division all fail; extra header
    // bytes are skipped.
    if (!headerLength || *headerLength < 6 || !format || *format > 2 || !tracks || *tracks == 0 ||
        !division || *division == 0 || !in.skip(*headerLength - 6)) {
        return std::nullopt;
    }
    MidiSummary summary;
    std::uint64_t lastTick = 0;
    std::map<std::uint64_t, std::uint32_t> tempos;
    for (std::uint32_t i = 0; i < *tracks; ++i) {
        const std::string_view id = in.take(4);
        const auto length = in.bigEndian(4);
        if (!length || *length > in.left()) {
            return std::nullopt;
        }
        const std::string_view chunk = in.take(*length);
        if (id != "MTrk") {
            // Other chunk kinds do not count toward the track total; running out of bytes before
            // it is reached fails.
            --i; // chunks of other kinds are skipped
            if (in.atEnd()) {
                return std::nullopt;
            }
            continue;
        }
        const std::optional<Track> track = readTrack(chunk);
        if (!track) {
            return std::nullopt;
        }
        lastTick = std::max(lastTick, track->lastTick);
        // A format 2 file's tracks are separate songs; their tempos are merged all the same.
        tempos.insert(track->tempos.begin(), track->tempos.end());
        // Presets from all tracks are merged; duplicates collapse in the set.
        summary.m_presets.insert(track->presets.begin(), track->presets.end());
    }
    if (*division & 0x8000) {
        // Time code: frames a second (as a negative byte) times ticks a frame.
        const auto fps = static_cast<std::uint32_t>(256 - (*division >> 8));
        const std::uint32_t ticksPerFrame = *division & 0xff;
        if (fps == 0 || ticksPerFrame == 0) {
            return std::nullopt;
        }
        // Time code gives one constant-rate segment: 25 frames a second with 40 ticks a frame is 1
        // ms per tick.
        summary.m_segments.push_back({0, 0.0, 1000.0 / (fps * ticksPerFrame)});
    } else {
        // 120 quarter notes a minute until told otherwise.
        tempos.emplace(0, 500000);
        // The map now always holds tick 0, where emplace keeps a file's own tempo, so the first
        // segment starts at tick 0 and 0 ms.
        for (const auto& [tick, tempo] : tempos) {
            // 500000 µs a quarter at 480 ticks a quarter is 500/480, about 1.042 ms per tick.
            const double msPerTick = tempo / 1000.0 / *division;
            if (!summary.m_segments.empty()) {
                const Segment& last = summary.m_segments.back();
                // A segment starts where the previous rate carries it: a change at tick 960 after
                // 1.042 ms per tick starts at 1000 ms.
                const double startMs =
                    last.startMs + static_cast<double>(tick - last.tick) * last.msPerTick;
                summary.m_segments.push_back({tick, startMs, msPerTick});
            } else {
                summary.m_segments.push_back({tick, 0.0, msPerTick});
            }
        }
    }
    // upper_bound finds the first segment starting after lastTick and prev steps back to the one
    // containing it; the first segment starts at tick 0, so prev stays in range.
    const auto segment = std::prev(
        std::upper_bound(summary.m_segments.begin(), summary.m_segments.end(), lastTick,
                         [](std::uint64_t tick, const Segment& s) { return tick < s.tick; }));
    // lastTick 1440 in a segment starting at tick 960 and 1000 ms, at 500/480 ms per tick, gives
    // 1500 ms, truncated to whole milliseconds.
    summary.m_lengthMs = static_cast<std::int64_t>(
        segment->startMs + static_cast<double>(lastTick - segment->tick) * segment->msPerTick);
    return summary;
}

std::int64_t MidiSummary::tickAt(std::int64_t ms) const {
    const auto at = static_cast<double>(std::max<std::int64_t>(0, ms));
    // Finds the last segment starting at or before the time, negative times counting as 0: 1000 ms
    // at 500/480 ms per tick from 0 gives tick 960.
    const auto segment =
        std::prev(std::upper_bound(m_segments.begin(), m_segments.end(), at,
                                   [](double time, const Segment& s) { return time < s.startMs; }));
    // A hair of slack, so a time that falls on a tick is not cut to the one before.
    return static_cast<std::int64_t>(segment->tick) +
           static_cast<std::int64_t>((at - segment->startMs) / segment->msPerTick + 1e-6);
}

} // namespace ruftaslot::sound
