// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cues.h"
#include "sound/qt/decode.h"
#include "sound/qt/sequence.h"
#include "sound/qt/sound_font_subset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace ruftaslot::sound {
namespace {

using Preset = SoundFontSubset::Preset;
constexpr int kRate = 44100;

// Writes the low 16 bits of v as two bytes, low byte first, as RIFF and SoundFont store numbers.
// u32 below joins two such halves.
std::string u16(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}
std::string u32(std::uint32_t v) { return u16(v & 0xffff) + u16(v >> 16); }
// Reads the little-endian 16-bit value at a byte offset; get32 reads two of them, low half first.
// Neither checks the offset, so callers keep it inside the string.
std::uint32_t get16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
std::uint32_t get32(const std::string& b, std::size_t at) {
    return get16(b, at) | get16(b, at + 2) << 16;
}
// Builds a RIFF chunk: a four-letter id, the 32-bit body size, the body, and one zero pad byte
// when the size is odd. The size written excludes the pad, which decode steps over.
std::string chunk(const std::string& id, const std::string& body) {
    return id + u32(static_cast<std::uint32_t>(body.size())) + body +
           (body.size() % 2 != 0 ? std::string(1, '\0') : "");
}
// Pads or cuts a name to exactly 20 zero-filled bytes, the fixed name field of SoundFont records.
std::string name20(const std::string& name) { return (name + std::string(20, '\0')).substr(0, 20); }

// A small SoundFont 2 file: each preset plays instruments, each instrument's zone a sample,
// each zone with one modulator whose amount tells it apart.
struct FontFixture {
    // One sample as written: its points, its loop bounds counted from its first point, and the
    // SoundFont sample type and linked sample index. Type 1 is mono.
    struct Sample {
        std::string name;
        std::vector<std::int16_t> points;
        std::uint32_t loopStart = 0; // relative to its start
        std::uint32_t loopEnd = 0;
        std::uint16_t type = 1;
        std::uint16_t link = 0;
    };
    struct Preset {
        int bank;
        int program;
        std::vector<int> instruments;
    };
    // instruments holds the sample indices of each instrument's zones, and presets the instrument
    // indices of each preset's zones. Both index into the vectors above.
    std::vector<Sample> samples;
    std::vector<std::vector<int>> instruments; // the samples of each
    std::vector<Preset> presets;
    // Written as the major version in the ifil chunk; the minor version is always 1.
    std::uint16_t version = 2;

    // Six samples S0 to S5 have 10 to 15 points each, valued 1000*(i+1)+k so every point names its
    // sample; S3's run from 4000 to 4012. Preset 0:6 shares instrument 0 with preset 0:0.
    static FontFixture standard() {
        FontFixture font;
        for (int i = 0; i < 6; ++i) {
            // Aggregate order gives loopStart 2 and loopEnd 8.
            Sample sample{"S" + std::to_string(i), {}, 2, 8};
            for (int k = 0; k < 10 + i; ++k) {
                sample.points.push_back(static_cast<std::int16_t>(1000 * (i + 1) + k));
            }
            font.samples.push_back(sample);
        }
        // S4 and S5 are the left and right of one stereo sound.
        font.samples[4].type = 4;
        font.samples[4].link = 5;
        font.samples[5].type = 2;
        font.samples[5].link = 4;
        font.instruments = {{0}, {1, 2}, {3}, {4}};
        font.presets = {{0, 0, {0}}, {0, 5, {1}}, {0, 6, {2, 0}}, {128, 0, {3}}};
        return font;
    }

    // Serialises the fixture into a complete SoundFont 2 file: sample data first, then the preset
    // and instrument tables. Each table is closed by the terminal record the format requires, and
    // each bag index comes from how many records the next table already holds.
    std::string bytes() const {
        std::string smpl;
        std::string shdr;
        for (const Sample& s : samples) {
            // Positions count 16-bit points, so a sample's start is half the bytes written so far;
            // S1 starts at 56, after S0's 10 points and 46 guard points.
            const auto start = static_cast<std::uint32_t>(smpl.size() / 2);
            for (std::int16_t p : s.points) {
                smpl += u16(static_cast<std::uint16_t>(p));
            }
            // Each sample is followed by 46 zero points, the guard the SoundFont format requires
            // after sample data.
            smpl += std::string(46 * 2, '\0');
            const auto end = start + static_cast<std::uint32_t>(s.points.size());
            // A 46-byte header: name, then start, end, loop start and loop end as absolute points,
            // then the rate. std::string{60, 0} is a two-char initializer list holding the
            // original pitch and pitch-correction bytes, and link and type follow.
            shdr += name20(s.name) + u32(start) + u32(end) + u32(start + s.loopStart) +
                    u32(start + s.loopEnd) + u32(44100) + std::string{60, 0} + u16(s.link) +
                    u16(s.type);
        }
        // The terminal EOS header: 46 bytes with every field zero.
        shdr += name20("EOS") + std::string(26, '\0');
        std::string inst, ibag, imod, igen;
        for (std::size_t i = 0; i < instruments.size(); ++i) {
            // Each instrument record holds its name and the index of its first bag; bags are four
            // bytes each.
            inst +=
                name20("I" + std::to_string(i)) + u16(static_cast<std::uint32_t>(ibag.size() / 4));
            for (int sample : instruments[i]) {
                // Each zone's bag points at its generator and its modulator, records of four and
                // ten bytes. Every zone gets exactly one of each, which decode relies on.
                ibag += u16(static_cast<std::uint32_t>(igen.size() / 4)) +
                        u16(static_cast<std::uint32_t>(imod.size() / 10));
                // A modulator's third field is its amount: 100 plus the sample index in instrument
                // zones, 200 plus the program in preset zones. This tells decode which zones a
                // heard sample came through.
                imod += u16(2) + u16(48) + u16(static_cast<std::uint32_t>(100 + sample)) + u16(0) +
                        u16(0);
                // Generator 53, the sample ID, names the zone's sample; preset zones below use
                // generator 41, the instrument.
                igen += u16(53) + u16(static_cast<std::uint32_t>(sample));
            }
        }
        // The terminal EOI record and one extra bag give the last instrument's zone range its end.
        // The zero modulator and generator do the same for the bags.
        inst += name20("EOI") + u16(static_cast<std::uint32_t>(ibag.size() / 4));
        ibag += u16(static_cast<std::uint32_t>(igen.size() / 4)) +
                u16(static_cast<std::uint32_t>(imod.size() / 10));
        imod += std::string(10, '\0');
        igen += std::string(4, '\0');
        std::string phdr, pbag, pmod, pgen;
        for (const Preset& p : presets) {
            // A preset header: name, program, bank, first bag index, and 12 zero bytes for
            // library, genre and morphology, 38 bytes in all.
            phdr += name20("P") + u16(static_cast<std::uint32_t>(p.program)) +
                    u16(static_cast<std::uint32_t>(p.bank)) +
                    u16(static_cast<std::uint32_t>(pbag.size() / 4)) + std::string(12, '\0');
            for (int instrument : p.instruments) {
                pbag += u16(static_cast<std::uint32_t>(pgen.size() / 4)) +
                        u16(static_cast<std::uint32_t>(pmod.size() / 10));
                pmod += u16(2) + u16(48) + u16(static_cast<std::uint32_t>(200 + p.program)) +
                        u16(0) + u16(0);
                pgen += u16(41) + u16(static_cast<std::uint32_t>(instrument));
            }
        }
        // The terminal EOP header carries zero program and bank and the bag count, ending the last
        // preset's range.
        phdr += name20("EOP") + std::string(4, '\0') +
                u16(static_cast<std::uint32_t>(pbag.size() / 4)) + std::string(12, '\0');
        pbag += u16(static_cast<std::uint32_t>(pgen.size() / 4)) +
                u16(static_cast<std::uint32_t>(pmod.size() / 10));
        pmod += std::string(10, '\0');
        pgen += std::string(4, '\0');
        const std::string body =
            "sfbk" + chunk("LIST", "INFO" + chunk("ifil", u16(version) + u16(1))) +
            chunk("LIST", "sdta" + chunk("smpl", smpl)) +
            chunk("LIST", "pdta" + chunk("phdr", phdr) + chunk("pbag", pbag) + chunk("pmod", pmod) +
                              chunk("pgen", pgen) + chunk("inst", inst) + chunk("ibag", ibag) +
                              chunk("imod", imod) + chunk("igen", igen) + chunk("shdr", shdr));
        // The RIFF size counts everything after the size field, so the file is eight bytes longer
        // than body.
        return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
    }
};

// What a font plays, followed from its presets to the sample points, so that two fonts
// that number things differently compare alike.
struct Heard {
    // Points keep the sample's data plus up to 46 following points. A cut that drops or moves
    // guard data shows as a difference.
    std::string sample;
    std::vector<std::int16_t> points; // its points and the guard points after them
    std::int64_t loopStart = 0;       // relative to its start
    std::int64_t loopEnd = 0;
    // The amounts of the preset zone's and the instrument zone's modulators, telling which zones
    // led to the sample.
    std::uint32_t presetModulator = 0;
    std::uint32_t instrumentModulator = 0;
    bool operator==(const Heard&) const = default;
};
// Lets gtest print a Heard in failure messages as a summary instead of raw bytes.
void PrintTo(const Heard& h, std::ostream* out) {
    *out << h.sample << " (" << h.points.size() << " points, loop " << h.loopStart << "-"
         << h.loopEnd << ", modulators " << h.presetModulator << "/" << h.instrumentModulator
         << ")";
}
// presets is keyed bank first, then program, as decode builds it. partners maps each sample typed
// right, left or linked to its linked sample's name.
struct Decoded {
    std::map<Preset, std::vector<Heard>> presets;
    std::map<std::string, std::string> partners; // by sample name
};

// Reads a SoundFont back without the code under test. It flattens all chunks by id, then follows
// each preset's zones to instruments and their zones to samples. It reads only the first generator
// and modulator of each zone, as FontFixture writes them.
Decoded decode(const std::string& file) {
    std::map<std::string, std::string> chunks;
    // Recursive so LIST chunks are entered; a LIST body starts 12 bytes in, past its id, size and
    // list type.
    std::function<void(std::size_t, std::size_t)> walk = [&](std::size_t at, std::size_t end) {
        while (at + 8 <= end) {
            const std::string id = file.substr(at, 4);
            const std::uint32_t size = get32(file, at + 4);
            if (id == "LIST") {
                walk(at + 12, at + 8 + size);
            } else {
                chunks[id] = file.substr(at + 8, size);
            }
            // Odd sizes are followed by a pad byte, so the step adds size & 1.
            at += 8 + size + (size & 1);
        }
    };
    // Starting at 12 skips "RIFF", its size and the sfbk type.
    walk(12, file.size());
    const std::string& smpl = chunks["smpl"];
    const std::string& shdr = chunks["shdr"];
    Decoded decoded;
    const auto sampleName = [&](std::size_t i) {
        return shdr.substr(i * 46, 20).substr(0, shdr.substr(i * 46, 20).find('\0'));
    };
    // The last header is the terminal EOS, so one fewer than the count of 46-byte records is
    // walked. Bits 2, 4 and 8 of the type at offset 44 mark right, left and linked samples; the
    // partner index sits at offset 42.
    for (std::size_t i = 0; i + 1 < shdr.size() / 46; ++i) {
        if ((get16(shdr, i * 46 + 44) & (2 | 4 | 8)) != 0) {
            decoded.partners[sampleName(i)] = sampleName(get16(shdr, i * 46 + 42));
        }
    }
    // A record's zones run from its own bag index to the next record's, so the terminal record
    // closes the last range. For example, the standard preset 0:6 owns bags 2 and 3.
    const auto zones = [&](const std::string& headers, std::size_t size, std::size_t field,
                           std::size_t i) {
        return std::make_pair(get16(headers, i * size + field),
                              get16(headers, (i + 1) * size + field));
    };
    const std::string& phdr = chunks["phdr"];
    for (std::size_t p = 0; p + 1 < phdr.size() / 38; ++p) {
        std::vector<Heard>& heard = decoded.presets[{static_cast<int>(get16(phdr, p * 38 + 22)),
                                                     static_cast<int>(get16(phdr, p * 38 + 20))}];
        const auto [pb, pe] = zones(phdr, 38, 24, p);
        for (std::uint32_t b = pb; b < pe; ++b) {
            // Offset 2 in a generator is its amount, here the instrument index. Offset 4 in a
            // modulator is its amount.
            const std::uint32_t instrument =
                get16(chunks["pgen"], get16(chunks["pbag"], b * 4) * 4 + 2);
            const std::uint32_t presetMod =
                get16(chunks["pmod"], get16(chunks["pbag"], b * 4 + 2) * 10 + 4);
            const auto [ib, ie] = zones(chunks["inst"], 22, 20, instrument);
            for (std::uint32_t z = ib; z < ie; ++z) {
                const std::uint32_t s = get16(chunks["igen"], get16(chunks["ibag"], z * 4) * 4 + 2);
                // Start and end sit at offsets 20 and 24 of the header, and loop start and end at
                // 28 and 32. Loops are made relative to the start as signed 64-bit values, so a
                // loop before the start would show as negative.
                const std::uint32_t start = get32(shdr, s * 46 + 20);
                const std::uint32_t end = get32(shdr, s * 46 + 24);
                Heard h{sampleName(s),
                        {},
                        get32(shdr, s * 46 + 28) - std::int64_t{start},
                        get32(shdr, s * 46 + 32) - std::int64_t{start},
                        presetMod,
                        get16(chunks["imod"], get16(chunks["ibag"], z * 4 + 2) * 10 + 4)};
                // Reads up to 46 points past the end, stopping at the end of the sample data; for
                // S0 that gives 56 points.
                for (std::uint32_t at = start; at < end + 46 && at * 2 + 1 < smpl.size(); ++at) {
                    h.points.push_back(static_cast<std::int16_t>(get16(smpl, at * 2)));
                }
                heard.push_back(h);
            }
        }
    }
    return decoded;
}

class SoundFontSubsetTest : public ::testing::Test {
protected:
    // Each write gets a path from the process id and a running count; the path is kept for
    // TearDown to remove.
    std::string write(const std::string& bytes) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("subset-test-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(m_paths.size()) + ".sf2"))
                                     .string();
        std::ofstream(path, std::ios::binary) << bytes;
        m_paths.push_back(path);
        return path;
    }
    // Reads the whole cut font in one call, from a stream over subset.source().
    std::string cutBytes(const SoundFontSubset& subset) {
        std::ifstream source(subset.source(), std::ios::binary);
        std::string bytes(static_cast<std::size_t>(subset.size()), '\0');
        EXPECT_TRUE(subset.read(source, 0, bytes.data(), subset.size()));
        return bytes;
    }
    void TearDown() override {
        for (const std::string& path : m_paths) {
            std::filesystem::remove(path);
        }
    }
    std::vector<std::string> m_paths;
};

// Each preset asked for, or the one a General MIDI synthesiser falls back to, plays in the
// cut font exactly what it plays in the whole font; nothing else is kept.
TEST_F(SoundFontSubsetTest, KeepsWhatThePresetsAskedForPlayAndNothingElse) {
    // Each row asks for a set of presets and names those the subset must report keeping. A program
    // missing from its bank is taken from bank 0, a missing melodic program falls to 0:0, and a
    // missing drum kit to 128:0.
    const struct {
        const char* name;
        std::set<Preset> asked;
        std::set<Preset> kept;
    } kCases[] = {
        {"the presets asked for", {{0, 5}, {128, 0}}, {{0, 5}, {128, 0}}},
        {"a preset sharing an instrument", {{0, 6}}, {{0, 6}}},
        {"another bank's program from bank 0", {{3, 5}}, {{0, 5}}},
        {"a missing program as 0:0", {{0, 9}}, {{0, 0}}},
        {"a missing drum kit as 128:0", {{128, 4}}, {{128, 0}}},
        {"nothing", {}, {}},
    };
    const FontFixture fixture = FontFixture::standard();
    const std::string path = write(fixture.bytes());
    // The reference is decoded from the uncut bytes. Each kept preset must lead to the same
    // samples, points, loops and modulator amounts, whatever new indices the cut gives them.
    const Decoded whole = decode(fixture.bytes());
    for (const auto& row : kCases) {
        const std::optional<SoundFontSubset> subset = SoundFontSubset::cut(path, row.asked);
        ASSERT_TRUE(subset) << row.name;
        EXPECT_EQ(subset->presets(), row.kept) << row.name;
        const std::string bytes = cutBytes(*subset);
        const Decoded cut = decode(bytes);
        std::map<Preset, std::vector<Heard>> expected;
        for (const Preset& preset : row.kept) {
            expected[preset] = whole.presets.at(preset);
        }
        EXPECT_EQ(cut.presets, expected) << row.name;
        // Every row must come out smaller, since the standard fixture always holds presets that
        // were not asked for.
        EXPECT_LT(bytes.size(), fixture.bytes().size()) << row.name;
    }
}

// Preset 128:0 reaches only S4, through instrument 3. S5, linked to it as its right side, must
// still be kept and linked both ways.
TEST_F(SoundFontSubsetTest, AStereoSoundKeepsBothItsSides) {
    const std::string path = write(FontFixture::standard().bytes());
    const std::optional<SoundFontSubset> subset = SoundFontSubset::cut(path, {{128, 0}});
    ASSERT_TRUE(subset);
    const Decoded cut = decode(cutBytes(*subset));
    EXPECT_EQ(cut.partners, (std::map<std::string, std::string>{{"S4", "S5"}, {"S5", "S4"}}));
}

// Loop points a synthesiser would mend are mended first, so that the loop heard stays
// where it was; points further on that it would keep are kept, with what lies there.
TEST_F(SoundFontSubsetTest, LoopsStayWhereTheyWereHeard) {
    FontFixture fixture = FontFixture::standard();
    fixture.presets = {{0, 0, {2}}};  // sample S3
    // loopStart 9 and loopEnd 3 reverse the loop; the subset must store them as 3 and 9.
    fixture.samples[3].loopStart = 9; // reversed: a synthesiser swaps them
    fixture.samples[3].loopEnd = 3;
    std::optional<SoundFontSubset> subset = SoundFontSubset::cut(write(fixture.bytes()), {{0, 0}});
    ASSERT_TRUE(subset);
    const Heard swapped = decode(cutBytes(*subset)).presets.at({0, 0}).at(0);
    EXPECT_EQ(swapped.loopStart, 3);
    EXPECT_EQ(swapped.loopEnd, 9);

    // A loop start before the sample goes to its start; a loop end past its guard points,
    // within the data, stays, and the data up to it comes along: there S4 begins.
    fixture.samples[3].loopStart = static_cast<std::uint32_t>(-1);
    // loopStart has wrapped to one point before S3's start. S3's 13 points plus 46 guards make 59,
    // so 70 lies inside S4's data.
    fixture.samples[3].loopEnd = 70;
    subset = SoundFontSubset::cut(write(fixture.bytes()), {{0, 0}});
    ASSERT_TRUE(subset);
    const std::string cut = cutBytes(*subset);
    const Heard moved = decode(cut).presets.at({0, 0}).at(0);
    EXPECT_EQ(moved.loopStart, 0);
    EXPECT_EQ(moved.loopEnd, 70);
    // The sample data begins 8 bytes after the smpl id, past its size. With only S3 kept, it
    // starts with S3.
    const std::string smpl = cut.substr(cut.find("smpl") + 8);
    ASSERT_GE(smpl.size(), (70 + 46) * 2U);
    // Point 59 of the cut data is S4's first point, 1000 * 5 + 0 = 5000, showing the data past the
    // guards came along.
    EXPECT_EQ(static_cast<std::int16_t>(get16(smpl, (13 + 46) * 2)), 5000);
}

// What cannot be cut is refused whole, so the caller loads the font as it is.
TEST_F(SoundFontSubsetTest, RefusesWhatItCannotCut) {
    // Each row spoils a fresh standard fixture, either in its bytes or in the fixture rebuilt into
    // bytes. The cut for preset 0:0 must then fail.
    const struct {
        const char* name;
        std::function<void(FontFixture&, std::string&)> spoil;
    } kCases[] = {
        {"not a RIFF file", [](FontFixture&, std::string& b) { b[0] = 'X'; }},
        {"cut short", [](FontFixture&, std::string& b) { b.resize(b.size() - 30); }},
        {"a compressed sample",
         [](FontFixture& f, std::string& b) {
             f.samples[0].type = 0x11;
             b = f.bytes();
         }},
        {"version 3",
         [](FontFixture& f, std::string& b) {
             f.version = 3;
             b = f.bytes();
         }},
        {"a zone naming no instrument",
         [](FontFixture& f, std::string& b) {
             f.presets[0].instruments = {9};
             b = f.bytes();
         }},
        {"a zone naming no sample",
         [](FontFixture& f, std::string& b) {
             f.instruments[0] = {17};
             b = f.bytes();
         }},
        {"a table of broken records",
         [](FontFixture&, std::string& b) {
             // Shrinks the pbag chunk's size by one. Its six 4-byte bags take 24 bytes, so 23 is
             // not a whole number of records.
             const std::size_t at = b.find("pbag");
             b.replace(at + 4, 4, u32(get32(b, at + 4) - 1));
         }},
        {"zones out of order",
         [](FontFixture&, std::string& b) {
             // Eight bytes past the phdr id is the first header, and offset 24 is its bag index.
             // Setting it to 7 puts it after the next preset's index 1 and past the six bags.
             const std::size_t at = b.find("phdr") + 8 + 24;
             b.replace(at, 2, u16(7));
         }},
    };
    for (const auto& row : kCases) {
        FontFixture fixture = FontFixture::standard();
        std::string bytes = fixture.bytes();
        row.spoil(fixture, bytes);
        EXPECT_FALSE(SoundFontSubset::cut(write(bytes), {{0, 0}})) << row.name;
    }
    // A font path that does not exist is refused too.
    EXPECT_FALSE(SoundFontSubset::cut("/nonexistent/none.sf2", {{0, 0}}));
}

// The cut file reads the same however it is read, and not past its end.
TEST_F(SoundFontSubsetTest, ReadsTheSameInPiecesOfAnySize) {
    const std::string path = write(FontFixture::standard().bytes());
    const std::optional<SoundFontSubset> subset = SoundFontSubset::cut(path, {{0, 5}, {0, 6}});
    ASSERT_TRUE(subset);
    const std::string whole = cutBytes(*subset);
    std::ifstream source(path, std::ios::binary);
    // Steps of 1, 3, 7 and 64 bytes cross record and chunk boundaries at different points. The
    // last piece is shortened to what remains.
    for (std::int64_t step : {1, 3, 7, 64}) {
        std::string pieces;
        for (std::int64_t at = 0; at < subset->size(); at += step) {
            std::string part(static_cast<std::size_t>(std::min(step, subset->size() - at)), '\0');
            ASSERT_TRUE(
                subset->read(source, at, part.data(), static_cast<std::int64_t>(part.size())));
            pieces += part;
        }
        EXPECT_EQ(pieces, whole) << "in pieces of " << step;
    }
    // A one-byte read at the end fails, while a zero-length read there succeeds.
    char byte = 0;
    EXPECT_FALSE(subset->read(source, subset->size(), &byte, 1));
    EXPECT_TRUE(subset->read(source, subset->size(), &byte, 0));
}

// Renders a game tune whole, in one call from frame 0, through the given pool. An unreadable file
// gives an empty vector.
std::vector<float> render(const std::shared_ptr<SynthPool>& pool, const std::string& file) {
    std::optional<Sequence> read = Sequence::read(std::string(RUFTASLOT_PROGRAM_DIR) + "/" + file);
    if (!read) {
        return {};
    }
    SequenceSource source(pool, std::make_shared<const Sequence>(std::move(*read)));
    source.seek(0);
    std::vector<float> out(static_cast<std::size_t>(source.frames()) * 2);
    source.render(out.data(), source.frames());
    return out;
}

// Every tune of the game sounds the same, to the last bit, from the font cut down to its
// instruments as from the whole font.
TEST(SoundFontSubset, EveryTuneSoundsTheSameFromTheCutFontAsFromTheWholeFont) {
    const std::string font = findSoundFont();
    if (font.empty()) {
        GTEST_SKIP() << "no General MIDI sound font installed";
    }
    for (const CueSound& cue : kCues) {
        // Only cues played on the sequencer are rendered from a font.
        if (std::string(cue.deviceType) != "sequencer") {
            continue;
        }
        // Two fresh pools per tune: the default one, which must not load the whole font, and one
        // told Loading::Whole, which must. wholeFontLoaded checks both below.
        const auto cut = std::make_shared<SynthPool>(font, kRate);
        const auto whole = std::make_shared<SynthPool>(font, kRate, SynthPool::Loading::Whole);
        const std::vector<float> fromCut = render(cut, cue.file);
        const std::vector<float> fromWhole = render(whole, cue.file);
        ASSERT_FALSE(fromWhole.empty()) << cue.file;
        EXPECT_FALSE(cut->wholeFontLoaded()) << cue.file;
        EXPECT_TRUE(whole->wholeFontLoaded()) << cue.file;
        // Compared with == inside EXPECT_TRUE, so a failure reports the file name rather than
        // printing two full recordings. Equality is exact, sample for sample.
        EXPECT_TRUE(fromCut == fromWhole) << cue.file;
        // The peak check keeps two silent renders from passing as equal.
        EXPECT_GT(*std::max_element(fromCut.begin(), fromCut.end()), 0.05f) << cue.file;
    }
}

} // namespace
} // namespace ruftaslot::sound
