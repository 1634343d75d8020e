// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/midi_summary.h"

#include <gtest/gtest.h>

#include <set>

#include <string>
#include <vector>

namespace ruftaslot::sound {
namespace {

// Each int becomes one byte, cut to its low eight bits.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

// Writes value's low `count` bytes, most significant first: bigEndian(6, 4) gives 00 00 00 06.
std::string bigEndian(std::uint32_t value, int count) {
    std::string out;
    for (int i = count - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return out;
}

// A MIDI variable-length number: seven bits a byte, most significant first, the high bit set on
// all but the last; 960 = 7*128 + 64 gives 0x87 0x40.
std::string delta(std::uint32_t ticks) {
    std::string out(1, static_cast<char>(ticks & 0x7f));
    while ((ticks >>= 7) != 0) {
        out.insert(out.begin(), static_cast<char>(0x80 | (ticks & 0x7f)));
    }
    return out;
}

// Set Tempo meta event: FF 51, length 3, microseconds per quarter note.
std::string tempo(std::uint32_t at, std::uint32_t microsPerQuarter) {
    return delta(at) + bytes({0xff, 0x51, 3}) + bigEndian(microsPerQuarter, 3);
}

// End of Track meta event, FF 2F 00, after `at` ticks.
std::string end(std::uint32_t at = 0) { return delta(at) + bytes({0xff, 0x2f, 0}); }

std::string track(const std::string& events) {
    return "MTrk" + bigEndian(static_cast<std::uint32_t>(events.size()), 4) + events;
}

// Header chunk of six bytes: format, track count and division, then each track in turn.
std::string file(int format, int division, const std::vector<std::string>& tracks) {
    std::string out = "MThd" + bigEndian(6, 4) + bigEndian(format, 2) +
                      bigEndian(static_cast<std::uint32_t>(tracks.size()), 2) +
                      bigEndian(division, 2);
    for (const std::string& t : tracks) {
        out += track(t);
    }
    return out;
}

// A chunk of an unknown kind after the first track, which readers pass over.
std::string withAlienChunk(std::string midi) {
    // The 14-byte header plus MTrk and its length bring the first track's events to byte 22;
    // midi[21] is the length's low byte only, so the first track must be under 256 bytes.
    const std::size_t firstTrackEnd = 22 + static_cast<unsigned char>(midi[21]);
    midi.insert(firstTrackEnd, "XTRA" + bigEndian(2, 4) + "zz");
    return midi;
}

TEST(MidiSummary, LengthAndTicksFollowTheTempo) {
    const std::string note = bytes({0x90, 60, 100});
    const std::string off = bytes({0x80, 60, 0});
    const struct {
        const char* name;
        std::string midi;
        std::int64_t lengthMs;
        std::int64_t atMs;
        std::int64_t tick;
    } kCases[] = {
        {"120 a minute until told", file(0, 480, {delta(0) + note + delta(960) + off + end()}),
         1000, 500, 480},
        {"tempo halves at a beat",
         file(0, 480,
              {tempo(0, 600000) + tempo(480, 300000) + delta(0) + note + delta(480) + off + end()}),
         900, 750, 720},
        {"tempo in the first track, notes in the second; running status, sysex, an alien chunk",
         withAlienChunk(file(
             1, 96,
             {tempo(0, 1000000) + end(), delta(0) + bytes({0xf0, 2, 0x7e, 0xf7}) + delta(0) + note +
                                             delta(48) + bytes({62, 100}) + delta(48) +
                                             bytes({60, 0}) + delta(0) + bytes({62, 0}) + end()})),
         1000, 250, 24},
        {"time code: 25 frames of 40 ticks a second",
         file(0, 0xe7 << 8 | 40, {delta(2500) + off + end()}), 2500, 100, 100},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        const std::optional<MidiSummary> summary = MidiSummary::read(row.midi);
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->lengthMs(), row.lengthMs);
        EXPECT_EQ(summary->tickAt(row.atMs), row.tick);
        // Each tempo map starts at tick 0.
        EXPECT_EQ(summary->tickAt(0), 0);
    }
}

// A preset is (bank, program), counted only for a channel that sounds a note: channel 1 changes
// program but never plays, the velocity-0 note on channel 3 is a note-off, and channel 9's drums
// count as bank 128, program 0.
TEST(MidiSummary, InstrumentsAreThoseThatPlayANote) {
    const std::string midi =
        file(0, 480,
             {delta(0) + bytes({0xc0, 56}) + delta(0) + bytes({0x90, 60, 90}) + // program 56
              delta(0) + bytes({0xc1, 13}) +                                    // never heard
              delta(0) + bytes({0xb2, 0, 8}) + delta(0) + bytes({0xc2, 5}) +    // bank 8
              delta(0) + bytes({0x92, 64, 90}) +                                //
              delta(0) + bytes({0x99, 36, 90}) +                                // the drums
              delta(0) + bytes({0x93, 67, 0}) +                                 // no note
              end(10)});
    const std::optional<MidiSummary> summary = MidiSummary::read(midi);
    ASSERT_TRUE(summary);
    const std::set<MidiSummary::Preset> expected = {{0, 56}, {8, 5}, {128, 0}};
    EXPECT_EQ(summary->presets(), expected);
}

TEST(MidiSummary, DamagedFilesAreRefused) {
    const std::string good = file(0, 480, {delta(0) + bytes({0x90, 60, 100}) + end(10)});
    // Cutting off the last three bytes drops End of Track, leaving the stated track length longer
    // than the data.
    std::string truncated = good.substr(0, good.size() - 3);
    std::string formatThree = good;
    // Byte 9 is the low byte of the format, byte 11 the low byte of the track count.
    formatThree[9] = 3;
    std::string noTracks = good;
    noTracks[11] = 0;
    const struct {
        const char* name;
        std::string midi;
    } kCases[] = {
        {"not MIDI", "RIFF....WAVEfmt "},
        {"empty", ""},
        {"track cut short", truncated},
        {"format 3", formatThree},
        {"no tracks", noTracks},
        {"data before any status", file(0, 480, {delta(0) + bytes({60, 100}) + end()})},
        {"a delta of five bytes", file(0, 480, {bytes({0x81, 0x81, 0x81, 0x81, 0x01}) + end()})},
        {"meta longer than its track", file(0, 480, {delta(0) + bytes({0xff, 0x01, 0x40, 'a'})})},
        {"time code of no ticks", file(0, 0xe7 << 8, {end()})},
    };
    for (const auto& row : kCases) {
        EXPECT_FALSE(MidiSummary::read(row.midi)) << row.name;
    }
}

} // namespace
} // namespace ruftaslot::sound
