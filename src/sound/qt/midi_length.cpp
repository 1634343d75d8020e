/*
 * Works out how long a Standard MIDI File plays without playing it. readTrack walks one track
 * chunk with a bounds-checked Reader, returning its last tick and tempo changes by tick;
 * sequenceLengthMs checks the header, keeps the largest last tick of any track, merges all tempo
 * maps and converts that tick to milliseconds. Any truncated or malformed field makes the result
 * empty.
 */
#include "sound/qt/midi_length.h"

#include <algorithm>
#include <map>
#include <vector>

namespace ruftaslot::sound {

namespace {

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
    // Most significant byte first: 00 00 01 E0 reads as 480; running out midway gives nothing, not
    // a partial value.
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
            // Seven bits from each byte, high bit meaning more follows: 83 60 gives 3 × 128 + 96 =
            // 480; a fourth byte still marked to continue gives nothing.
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
    // Unlike skip, take returns a shorter view at the end instead of failing, so callers check its
    // content or size.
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
};

std::optional<Track> readTrack(std::string_view bytes) {
    Reader in(bytes);
    Track track;
    std::uint64_t tick = 0;
    std::uint32_t running = 0;
    while (!in.atEnd()) {
        const auto delta = in.quantity();
        auto status = in.byte();
        if (!delta || !status) {
            return std::nullopt;
        }
        tick += *delta;
        // Set before the end-of-track check, so that event's own delta counts toward the length.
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
            // A set-tempo event with exactly three data bytes; a later one at the same tick
            // replaces the earlier.
            if (*type == 0x51 && data.size() == 3) {
                const auto at = [&data](std::size_t i) {
                    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[i]));
                };
                track.tempos[tick] = at(0) << 16 | at(1) << 8 | at(2);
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
        int dataBytes = 0;
        if (*status & 0x80) {
            running = *status;
        } else if (running != 0) {
            // Running status: a data byte where a status was expected reuses the last one, and
            // since it is already read one fewer byte is skipped.
            dataBytes = -1; // the status byte was the first data byte
        } else {
            return std::nullopt;
        }
        const std::uint32_t kind = running & 0xf0;
        // Program change and channel pressure carry one data byte, the rest two: a running note-on
        // whose first data byte was read skips 1.
        dataBytes += kind == 0xc0 || kind == 0xd0 ? 1 : 2;
        if (!in.skip(static_cast<std::size_t>(dataBytes))) {
            return std::nullopt;
        }
    }
    return track;
}

} // namespace

std::optional<std::int64_t> sequenceLengthMs(std::string_view bytes) {
    Reader in(bytes);
    if (in.take(4) != "MThd") {
        return std::nullopt;
    }
    const auto headerLength = in.bigEndian(4);
    const auto format = in.bigEndian(2);
    const auto tracks = in.bigEndian(2);
    const auto division = in.bigEndian(2);
    if (!headerLength || *headerLength < 6 || !format || *format > 2 || !tracks || *tracks == 0 ||
        !division || *division == 0 || !in.skip(*headerLength - 6)) {
        return std::nullopt;
    }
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
            // Decrementing i keeps foreign chunks from counting as tracks; bytes running out
            // before all tracks are found fail the read.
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
    }
    if (*division & 0x8000) {
        // Time code: frames a second (as a negative byte) times ticks a frame.
        const auto fps = static_cast<std::uint32_t>(256 - (*division >> 8));
        const std::uint32_t ticksPerFrame = *division & 0xff;
        if (fps == 0 || ticksPerFrame == 0) {
            return std::nullopt;
        }
        // At 25 frames a second and 40 ticks a frame there are 1000 ticks a second, so tick 5000
        // falls at 5000 ms.
        return static_cast<std::int64_t>(lastTick * 1000 / (fps * ticksPerFrame));
    }
    double micros = 0.0;
    std::uint64_t at = 0;
    std::uint32_t tempo = 500000; // 120 quarter notes a minute until told otherwise
    for (const auto& [tick, next] : tempos) {
        if (tick >= lastTick) {
            break;
        }
        // Ticks times microseconds a quarter over ticks a quarter: 960 ticks at 500000 with a
        // division of 480 add 1,000,000 µs.
        micros += static_cast<double>(tick - at) * tempo / *division;
        at = tick;
        tempo = next;
    }
    // The last span runs at the latest tempo reached before the last tick; the total is truncated
    // to whole milliseconds.
    micros += static_cast<double>(lastTick - at) * tempo / *division;
    return static_cast<std::int64_t>(micros / 1000.0);
}

} // namespace ruftaslot::sound
