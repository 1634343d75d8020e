// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/sound_font_subset.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>

namespace ruftaslot::sound {

namespace {

// Past this a font's tables are not a General MIDI font's.
constexpr std::uint32_t kMaxTablesBytes = 64 << 20;
// The zero points a SoundFont puts after every sample, which a synthesiser may read.
constexpr std::int64_t kGuardPoints = 46;
// The bank that the preset fallback in cut treats as drum kits: a missing kit falls back to 0 in
// this bank and never to bank 0.
constexpr int kDrumBank = 128;

// Generators that name what a zone plays.
constexpr std::uint16_t kInstrumentGenerator = 41;
constexpr std::uint16_t kSampleGenerator = 53;
// Sample types: linked to a partner, kept in ROM, compressed.
constexpr std::uint16_t kLinkedTypes = 2 | 4 | 8;
constexpr std::uint16_t kRomType = 0x8000;
constexpr std::uint16_t kCompressedType = 0x10;

// Reads little-endian; the cast through unsigned char keeps bytes of 0x80 and above from
// sign-extending into the upper bits.
std::uint32_t get16(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
// Two 16-bit halves, low half first: bytes 01 02 03 04 read as 0x04030201.
std::uint32_t get32(const std::string& b, std::size_t at) {
    return get16(b, at) | get16(b, at + 2) << 16;
}
// Writes the low byte first, matching get16; only the low 16 bits of v are kept.
void put16(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xff);
    b[at + 1] = static_cast<char>(v >> 8 & 0xff);
}
void put32(std::string& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}
// A RIFF chunk header: the first four characters of id, then the size as 32 bits little-endian,
// eight bytes in all.
std::string chunkHeader(const char* id, std::uint32_t size) {
    std::string header(id, 4);
    header.resize(8);
    put32(header, 4, size);
    return header;
}

// One table of the font's "hydra": fixed-size records, the last a terminal one.
struct Table {
    std::string bytes;
    std::size_t recordSize = 0;

    // Counts the terminal record too, so real records are [0, count() - 1).
    std::size_t count() const { return bytes.size() / recordSize; }
    std::uint32_t field16(std::size_t record, std::size_t at) const {
        return get16(bytes, record * recordSize + at);
    }
    std::uint32_t field32(std::size_t record, std::size_t at) const {
        return get32(bytes, record * recordSize + at);
    }
    // Copies one whole record, ready to be patched with put16/put32 and appended to a new table.
    std::string record(std::size_t i) const { return bytes.substr(i * recordSize, recordSize); }
};

struct Hydra {
    // In the order they are written.
    static constexpr std::array<std::pair<const char*, std::size_t>, 9> kTables{{{"phdr", 38},
                                                                                 {"pbag", 4},
                                                                                 {"pmod", 10},
                                                                                 {"pgen", 4},
                                                                                 {"inst", 22},
                                                                                 {"ibag", 4},
                                                                                 {"imod", 10},
                                                                                 {"igen", 4},
                                                                                 {"shdr", 46}}};
    // Indexed as kTables, so tables[t] and the out[t] strings built in cut line up with the chunk
    // ids written for them.
    std::array<Table, 9> tables;
    Table& phdr() { return tables[0]; }
    Table& pbag() { return tables[1]; }
    Table& pmod() { return tables[2]; }
    Table& pgen() { return tables[3]; }
    Table& inst() { return tables[4]; }
    Table& ibag() { return tables[5]; }
    Table& imod() { return tables[6]; }
    Table& igen() { return tables[7]; }
    Table& shdr() { return tables[8]; }
};

// Where a zone's generators and modulators start; the next zone's start ends them.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The records [begin, end) of `index` that `owner`'s record i names through the 16-bit field
// at `at`, checked to lie within `index` before its terminal record.
std::optional<Span> spanOf(const Table& owner, std::size_t i, std::size_t at, const Table& index) {
    // The owner's next record ends this one's span, so i + 1 must exist; for the last real record
    // that is the terminal record.
    const std::size_t begin = owner.field16(i, at);
    const std::size_t end = owner.field16(i + 1, at);
    // end must stay below index.count(), so the span never reaches the index's terminal record.
    if (begin > end || end >= index.count()) {
        return std::nullopt;
    }
    return Span{begin, end};
}

// The file's top-level pieces: where things are, and the small parts read whole.
struct Layout {
    std::string info;
    std::int64_t samplesAt = 0;
    std::uint32_t samplesBytes = 0;
    std::int64_t extraAt = 0; // the low bytes of 24-bit samples, if any
    std::uint32_t extraBytes = 0;
    Hydra hydra;
};

class FileReader {
public:
    // Seeks to the end only to learn the size; if the file cannot be opened the size is -1, and
    // every later bytes call then fails its range check.
    explicit FileReader(const std::string& path) : m_in(path, std::ios::binary) {
        m_in.seekg(0, std::ios::end);
        m_size = m_in ? static_cast<std::int64_t>(m_in.tellg()) : -1;
    }
    std::int64_t size() const { return m_size; }
    std::optional<std::string> bytes(std::int64_t at, std::int64_t count) {
        // at + count is checked against the size before reading, so a short file gives nothing
        // rather than a partial string.
        if (at < 0 || count < 0 || at + count > m_size) {
            return std::nullopt;
        }
        std::string out(static_cast<std::size_t>(count), '\0');
        m_in.seekg(at);
        if (!m_in.read(out.data(), count)) {
            return std::nullopt;
        }
        return out;
    }

private:
    std::ifstream m_in;
    std::int64_t m_size = -1;
};

struct Chunk {
    std::string id;
    std::int64_t at = 0; // of its data
    std::uint32_t size = 0;
};

// The chunks of a RIFF list's body, each checked to lie within it.
std::optional<std::vector<Chunk>> chunksIn(FileReader& file, std::int64_t at, std::int64_t end) {
    std::vector<Chunk> chunks;
    // Stops once fewer than the 8 header bytes remain before end; any such trailing bytes are
    // ignored.
    while (at + 8 <= end) {
        const auto header = file.bytes(at, 8);
        if (!header) {
            return std::nullopt;
        }
        Chunk chunk{header->substr(0, 4), at + 8, get32(*header, 4)};
        // A chunk whose declared size runs past end makes the whole list unreadable rather than
        // truncated.
        if (chunk.at + chunk.size > end) {
            return std::nullopt;
        }
        chunks.push_back(chunk);
        // RIFF pads odd-sized chunks with one byte: a chunk of 5 bytes at 20 puts the next header
        // at 20 + 5 + 1 = 26.
        at = chunk.at + chunk.size + (chunk.size & 1);
    }
    return chunks;
}

std::optional<Layout> readLayout(const std::string& path) {
    FileReader file(path);
    // The first 12 bytes are "RIFF", the body size, and the form type, which must be "sfbk".
    const auto riff = file.bytes(0, 12);
    if (!riff || riff->substr(0, 4) != "RIFF" || riff->substr(8, 4) != "sfbk") {
        return std::nullopt;
    }
    // The top-level body ends at whichever comes first: the file's end or 8 plus the size the RIFF
    // header declares.
    const auto lists = chunksIn(file, 12, std::min<std::int64_t>(file.size(), 8 + get32(*riff, 4)));
    if (!lists) {
        return std::nullopt;
    }
    Layout layout;
    bool haveInfo = false;
    bool haveSamples = false;
    bool haveTables = false;
    for (const Chunk& list : *lists) {
        // A LIST's first four data bytes name its kind; chunks that are not LISTs are skipped.
        const auto kind = file.bytes(list.at, 4);
        if (list.id != "LIST" || !kind) {
            continue;
        }
        if (*kind == "INFO") {
            // The INFO list is kept whole, without its kind, to be copied unchanged into the cut
            // file.
            const auto body = file.bytes(list.at + 4, list.size - 4);
            if (!body) {
                return std::nullopt;
            }
            layout.info = *body;
            haveInfo = true;
            continue;
        }
        // Other lists are read as chunks after their kind: sdta for samples, pdta for the tables.
        const auto chunks = chunksIn(file, list.at + 4, list.at + list.size);
        if (!chunks) {
            return std::nullopt;
        }
        for (const Chunk& chunk : *chunks) {
            // Only the positions of the sample data are noted; the samples themselves are read
            // later, piece by piece, through SoundFontSubset::read.
            if (*kind == "sdta" && chunk.id == "smpl") {
                layout.samplesAt = chunk.at;
                layout.samplesBytes = chunk.size;
                haveSamples = true;
            } else if (*kind == "sdta" && chunk.id == "sm24") {
                layout.extraAt = chunk.at;
                layout.extraBytes = chunk.size;
            } else if (*kind == "pdta") {
                for (std::size_t t = 0; t < Hydra::kTables.size(); ++t) {
                    const auto& [id, recordSize] = Hydra::kTables[t];
                    if (chunk.id != id) {
                        continue;
                    }
                    // A table must hold at least one record, its terminal one, a whole number of
                    // records, and no more than kMaxTablesBytes.
                    if (chunk.size > kMaxTablesBytes || chunk.size % recordSize != 0 ||
                        chunk.size < recordSize) {
                        return std::nullopt;
                    }
                    const auto body = file.bytes(chunk.at, chunk.size);
                    if (!body) {
                        return std::nullopt;
                    }
                    layout.hydra.tables[t] = Table{*body, recordSize};
                }
                // Set for any pdta chunk; complete below is what checks that all nine tables were
                // found.
                haveTables = true;
            }
        }
    }
    // A table never read keeps recordSize 0, so this is false unless every one of the nine was
    // found.
    const bool complete = std::all_of(layout.hydra.tables.begin(), layout.hydra.tables.end(),
                                      [](const Table& t) { return t.recordSize != 0; });
    // Only version 2 keeps plain 16-bit samples.
    if (!haveInfo || !haveSamples || !haveTables || !complete || layout.info.size() < 12 ||
        layout.info.substr(0, 4) != "ifil" || get16(layout.info, 8) != 2) {
        // The version is read at byte 8: the ifil chunk's 8-byte header, then its major version.
        return std::nullopt;
    }
    // The low bytes count only when there is one for every sample point.
    if (layout.extraBytes != (layout.samplesBytes / 2 + 1) / 2 * 2 &&
        layout.extraBytes != layout.samplesBytes / 2) {
        layout.extraBytes = 0;
    }
    return layout;
}

// The preset of the font at a bank and program, if any.
std::optional<std::size_t> findPreset(Table& phdr, int bank, int program) {
    // Skips the terminal record; the first record matching both bank and program wins.
    for (std::size_t i = 0; i + 1 < phdr.count(); ++i) {
        if (static_cast<int>(phdr.field16(i, 22)) == bank &&
            static_cast<int>(phdr.field16(i, 20)) == program) {
            return i;
        }
    }
    return std::nullopt;
}

// Renumbers kept records: old index to new, in the old order.
struct Renumbering {
    // A std::map, so iteration runs in old index order and renumber keeps that order.
    std::map<std::size_t, std::size_t> to;
    // Kept indices {3, 7, 9} become 0, 1 and 2; any index added after this call keeps 0 until
    // renumber runs again.
    void renumber() {
        std::size_t next = 0;
        for (auto& [from, into] : to) {
            into = next++;
        }
    }
};

// Copies the zones [first, last) of a preset or instrument with their generators and
// modulators, the generator `link` pointing through `linked`; returns false when a zone
// names something that is not there.
bool copyZones(Span zones, Table& bags, Table& gens, Table& mods, std::uint16_t link,
               const Renumbering& linked, std::string& newBags, std::string& newGens,
               std::string& newMods) {
    // Each kept zone gets a new bag whose indices are the current sizes of the new generator and
    // modulator tables, so zones stay contiguous in the cut tables.
    for (std::size_t b = zones.begin; b < zones.end; ++b) {
        const auto genSpan = spanOf(bags, b, 0, gens);
        const auto modSpan = spanOf(bags, b, 2, mods);
        if (!genSpan || !modSpan) {
            return false;
        }
        std::string bag(4, '\0');
        put16(bag, 0, static_cast<std::uint32_t>(newGens.size() / gens.recordSize));
        put16(bag, 2, static_cast<std::uint32_t>(newMods.size() / mods.recordSize));
        newBags += bag;
        for (std::size_t g = genSpan->begin; g < genSpan->end; ++g) {
            std::string gen = gens.record(g);
            // Only the generator that names an instrument or sample is rewritten; every other
            // generator and every modulator is copied byte for byte.
            if (get16(gen, 0) == link) {
                auto found = linked.to.find(get16(gen, 2));
                // A target missing from linked cannot occur for zones collectLinks walked, but is
                // refused rather than written with a stale index.
                if (found == linked.to.end()) {
                    return false;
                }
                put16(gen, 2, static_cast<std::uint32_t>(found->second));
            }
            newGens += gen;
        }
        for (std::size_t m = modSpan->begin; m < modSpan->end; ++m) {
            newMods += mods.record(m);
        }
    }
    return true;
}

// What zones name through `link`: instruments of presets, samples of instruments.
bool collectLinks(Span zones, Table& bags, Table& gens, std::uint16_t link, std::size_t limit,
                  Renumbering& into) {
    for (std::size_t b = zones.begin; b < zones.end; ++b) {
        const auto genSpan = spanOf(bags, b, 0, gens);
        if (!genSpan) {
            return false;
        }
        for (std::size_t g = genSpan->begin; g < genSpan->end; ++g) {
            if (gens.field16(g, 0) == link) {
                // limit excludes the terminal record, so a zone naming it or anything beyond it
                // fails the whole cut.
                const std::size_t target = gens.field16(g, 2);
                if (target >= limit) {
                    return false;
                }
                // emplace leaves an index already present alone, so an instrument or sample shared
                // by several zones is kept once.
                into.to.emplace(target, 0);
            }
        }
    }
    return true;
}

} // namespace

std::optional<SoundFontSubset> SoundFontSubset::cut(const std::string& path,
                                                    const std::set<Preset>& presets) {
    // Everything that follows reads only this layout's tables; the file is not opened again until
    // read is called.
    std::optional<Layout> layout = readLayout(path);
    if (!layout) {
        return std::nullopt;
    }
    Hydra& h = layout->hydra;

    // The presets, as a synthesiser would find them.
    Renumbering keptPresets;
    SoundFontSubset subset;
    subset.m_source = path;
    // Fallback example: 8:25 missing tries 0:25, then 0:0; a missing 128:16 tries only 128:0 and
    // may end with nothing.
    for (const auto& [bank, program] : presets) {
        std::optional<std::size_t> found = findPreset(h.phdr(), bank, program);
        if (!found) {
            found = bank == kDrumBank ? findPreset(h.phdr(), kDrumBank, 0)
                                      : findPreset(h.phdr(), 0, program);
        }
        if (!found && bank != kDrumBank) {
            found = findPreset(h.phdr(), 0, 0);
        }
        if (found) {
            // Several presets asked for may land on the same font preset; the map keeps it once.
            keptPresets.to.emplace(*found, 0);
            // Records the bank and program actually kept, which after a fallback differ from the
            // ones asked for.
            subset.m_presets.insert({static_cast<int>(h.phdr().field16(*found, 22)),
                                     static_cast<int>(h.phdr().field16(*found, 20))});
        }
    }
    // The instruments they play, and the samples those play with their stereo partners.
    Renumbering keptInstruments;
    for (const auto& [preset, unused] : keptPresets.to) {
        // This span is checked here, which is why the later *spanOf for the same preset cannot be
        // empty.
        const auto zones = spanOf(h.phdr(), preset, 24, h.pbag());
        if (!zones || !collectLinks(*zones, h.pbag(), h.pgen(), kInstrumentGenerator,
                                    h.inst().count() - 1, keptInstruments)) {
            return std::nullopt;
        }
    }
    Renumbering keptSamples;
    for (const auto& [instrument, unused] : keptInstruments.to) {
        const auto zones = spanOf(h.inst(), instrument, 20, h.ibag());
        if (!zones || !collectLinks(*zones, h.ibag(), h.igen(), kSampleGenerator,
                                    h.shdr().count() - 1, keptSamples)) {
            return std::nullopt;
        }
    }
    // Partners are added after the loop, so only partners of samples the instruments name are
    // kept, not partners of those partners.
    std::vector<std::size_t> partners;
    for (const auto& [sample, unused] : keptSamples.to) {
        const std::uint32_t type = h.shdr().field16(sample, 44);
        const std::size_t partner = h.shdr().field16(sample, 42);
        // A compressed sample anywhere refuses the whole cut, since the code copies sample bytes
        // as plain 16-bit points.
        if ((type & kCompressedType) != 0) {
            return std::nullopt;
        }
        // ROM samples and partner indices at or past the terminal record are not followed.
        if ((type & kLinkedTypes) != 0 && (type & kRomType) == 0 &&
            partner + 1 < h.shdr().count()) {
            partners.push_back(partner);
        }
    }
    for (std::size_t partner : partners) {
        keptSamples.to.emplace(partner, 0);
    }
    // Numbers are given only now that every kept set is final, because copyZones writes them into
    // the new generators.
    keptPresets.renumber();
    keptInstruments.renumber();
    keptSamples.renumber();

    // The tables of the cut file.
    std::array<std::string, 9> out;
    for (const auto& [preset, into] : keptPresets.to) {
        std::string header = h.phdr().record(preset);
        // The preset's bag index is where its first bag will land: the number of bags written so
        // far.
        put16(header, 24, static_cast<std::uint32_t>(out[1].size() / 4));
        out[0] += header;
        if (!copyZones(*spanOf(h.phdr(), preset, 24, h.pbag()), h.pbag(), h.pgen(), h.pmod(),
                       kInstrumentGenerator, keptInstruments, out[1], out[3], out[2])) {
            return std::nullopt;
        }
    }
    for (const auto& [instrument, into] : keptInstruments.to) {
        std::string header = h.inst().record(instrument);
        put16(header, 20, static_cast<std::uint32_t>(out[5].size() / 4));
        out[4] += header;
        if (!copyZones(*spanOf(h.inst(), instrument, 20, h.ibag()), h.ibag(), h.igen(), h.imod(),
                       kSampleGenerator, keptSamples, out[5], out[7], out[6])) {
            return std::nullopt;
        }
    }
    // The terminal records, pointing past the last of what they end.
    std::string endPreset = h.phdr().record(h.phdr().count() - 1);
    put16(endPreset, 24, static_cast<std::uint32_t>(out[1].size() / 4));
    out[0] += endPreset;
    std::string endBag = h.pbag().record(h.pbag().count() - 1);
    put16(endBag, 0, static_cast<std::uint32_t>(out[3].size() / 4));
    // Modulator records are 10 bytes, generator and bag records 4.
    put16(endBag, 2, static_cast<std::uint32_t>(out[2].size() / 10));
    out[1] += endBag;
    out[2] += h.pmod().record(h.pmod().count() - 1);
    out[3] += h.pgen().record(h.pgen().count() - 1);
    std::string endInstrument = h.inst().record(h.inst().count() - 1);
    put16(endInstrument, 20, static_cast<std::uint32_t>(out[5].size() / 4));
    out[4] += endInstrument;
    std::string endInstrumentBag = h.ibag().record(h.ibag().count() - 1);
    put16(endInstrumentBag, 0, static_cast<std::uint32_t>(out[7].size() / 4));
    put16(endInstrumentBag, 2, static_cast<std::uint32_t>(out[6].size() / 10));
    out[5] += endInstrumentBag;
    out[6] += h.imod().record(h.imod().count() - 1);
    out[7] += h.igen().record(h.igen().count() - 1);

    // The samples, each with what a synthesiser may read of it: from its start to the
    // guard points after its end or its loop, whichever lies further. Loop points are
    // first mended as FluidSynth mends them, so that they stay where they were heard.
    struct Stretch {
        std::int64_t from = 0; // in sample points of the source
        std::int64_t length = 0;
        std::int64_t zeros = 0;
    };
    std::vector<Stretch> stretches;
    const std::int64_t sourcePoints = layout->samplesBytes / 2;
    std::int64_t points = 0;
    // Sample headers are written in old index order, matching keptSamples' new numbers and the
    // order of stretches.
    for (const auto& [sample, into] : keptSamples.to) {
        std::string header = h.shdr().record(sample);
        const std::int64_t start = get32(header, 20);
        const std::int64_t end = get32(header, 24);
        std::int64_t loopStart = get32(header, 28);
        std::int64_t loopEnd = get32(header, 32);
        const std::uint32_t type = get16(header, 44);
        // A ROM sample's header is copied as it is, with no sample points kept for it.
        if ((type & kRomType) != 0) {
            // Nothing of it is in the file.
        } else if (start >= end || end > sourcePoints) {
            // Refused by a synthesiser either way.
            put32(header, 20, 0);
            put32(header, 24, 0);
        } else {
            if (loopStart > loopEnd) {
                std::swap(loopStart, loopEnd);
            }
            // A loop point before the sample's start or past the font's sample data is moved to
            // the start or end.
            const auto outside = [&](std::int64_t p) { return p < start || p > sourcePoints; };
            loopStart = outside(loopStart) ? start : loopStart;
            loopEnd = outside(loopEnd) ? end : loopEnd;
            // Example: start 100, end 200, loop 150 to 190, 220 source points: last is 246, so 120
            // points are copied and 26 zeros added, and with points 0 the shift of -100 moves
            // start, end and loop to 0, 100, 50 and 90.
            const std::int64_t last = std::max({end, loopStart, loopEnd}) + kGuardPoints;
            const Stretch stretch{start, std::min(last, sourcePoints) - start,
                                  std::max<std::int64_t>(0, last - sourcePoints)};
            const std::int64_t shift = points - start;
            put32(header, 20, static_cast<std::uint32_t>(start + shift));
            put32(header, 24, static_cast<std::uint32_t>(end + shift));
            put32(header, 28, static_cast<std::uint32_t>(loopStart + shift));
            put32(header, 32, static_cast<std::uint32_t>(loopEnd + shift));
            points += stretch.length + stretch.zeros;
            stretches.push_back(stretch);
            // Keeps points * 2, the smpl chunk's size, within 32 bits.
            if (points > std::numeric_limits<std::uint32_t>::max() / 2) {
                return std::nullopt;
            }
        }
        if ((type & kLinkedTypes) != 0) {
            auto partner = keptSamples.to.find(get16(header, 42));
            // A partner that was not kept is linked to 0.
            put16(header, 42,
                  partner != keptSamples.to.end() ? static_cast<std::uint32_t>(partner->second)
                                                  : 0);
        }
        out[8] += header;
    }
    out[8] += h.shdr().record(h.shdr().count() - 1);

    // The cut file: the font's own INFO list, the samples, the tables.
    const auto samplesBytes = static_cast<std::uint32_t>(points * 2);
    const bool extra = layout->extraBytes != 0;
    // sm24 takes one byte per point, padded to an even size: 5 points give 6 bytes.
    const auto extraBytes = static_cast<std::uint32_t>(extra ? points + (points & 1) : 0);
    // Starts at 4 for the "pdta" kind; every record size is even, so the table chunks need no pad
    // bytes.
    std::uint32_t tablesBytes = 4;
    for (const std::string& table : out) {
        tablesBytes += 8 + static_cast<std::uint32_t>(table.size());
    }
    const std::uint32_t sdtaBytes = 4 + 8 + samplesBytes + (extra ? 8 + extraBytes : 0);
    const auto infoBytes = static_cast<std::uint32_t>(4 + layout->info.size());
    // The RIFF body: "sfbk", then each of the three lists with its 8-byte header.
    std::string head = chunkHeader("RIFF", 4 + 8 + infoBytes + 8 + sdtaBytes + 8 + tablesBytes);
    head += "sfbk" + chunkHeader("LIST", infoBytes) + "INFO" + layout->info;
    head += chunkHeader("LIST", sdtaBytes) + "sdta" + chunkHeader("smpl", samplesBytes);
    // head ends with the smpl header, so the sample pieces added next follow it directly in the
    // cut file.
    subset.hold(head);
    for (const Stretch& s : stretches) {
        // Two bytes per point, read from the source's smpl data at the stretch's first point.
        subset.add(Piece::Kind::Source, s.length * 2, layout->samplesAt + s.from * 2);
        subset.add(Piece::Kind::Zeros, s.zeros * 2, 0);
    }
    if (extra) {
        subset.hold(chunkHeader("sm24", extraBytes));
        for (const Stretch& s : stretches) {
            subset.add(Piece::Kind::Source, s.length, layout->extraAt + s.from);
            subset.add(Piece::Kind::Zeros, s.zeros, 0);
        }
        // The odd point count's pad byte, if any; add drops it when the length is 0.
        subset.add(Piece::Kind::Zeros, extraBytes - points, 0);
    }
    std::string tables = chunkHeader("LIST", tablesBytes) + "pdta";
    for (std::size_t t = 0; t < out.size(); ++t) {
        // Chunk ids come from kTables in the same order the out tables were filled.
        tables += chunkHeader(Hydra::kTables[t].first, static_cast<std::uint32_t>(out[t].size()));
        tables += out[t];
    }
    subset.hold(tables);
    return subset;
}

void SoundFontSubset::hold(const std::string& bytes) {
    // The piece's from is where these bytes start in m_held, taken before they are appended.
    add(Piece::Kind::Held, static_cast<std::int64_t>(bytes.size()),
        static_cast<std::int64_t>(m_held.size()));
    m_held += bytes;
}

void SoundFontSubset::add(Piece::Kind kind, std::int64_t length, std::int64_t from) {
    // Empty pieces are never stored, so pieces are contiguous, non-empty, and the first starts at
    // 0; read relies on this.
    if (length <= 0) {
        return;
    }
    m_pieces.push_back(Piece{kind, m_size, length, from});
    m_size += length;
}

bool SoundFontSubset::read(std::ifstream& source, std::int64_t offset, char* out,
                           std::int64_t count) const {
    if (offset < 0 || count < 0 || offset + count > m_size) {
        return false;
    }
    // Returns before the piece search, which would otherwise step before the first piece when
    // there are none.
    if (count == 0) {
        return true;
    }
    // upper_bound finds the first piece starting after offset; the one before it holds offset, and
    // the range check above ensures one does.
    auto piece =
        std::prev(std::upper_bound(m_pieces.begin(), m_pieces.end(), offset,
                                   [](std::int64_t at, const Piece& p) { return at < p.at; }));
    while (count > 0) {
        const std::int64_t into = offset - piece->at;
        const std::int64_t n = std::min(count, piece->length - into);
        switch (piece->kind) {
        case Piece::Kind::Held:
            std::memcpy(out, m_held.data() + piece->from + into, static_cast<std::size_t>(n));
            break;
        case Piece::Kind::Zeros:
            std::memset(out, 0, static_cast<std::size_t>(n));
            break;
        case Piece::Kind::Source:
            // Clears any failure left by an earlier read, which would otherwise make the seek and
            // read fail.
            source.clear();
            source.seekg(piece->from + into);
            if (!source.read(out, n)) {
                return false;
            }
            break;
        }
        out += n;
        offset += n;
        count -= n;
        // offset now sits at the next piece's start, so into is 0 for every piece after the first.
        ++piece;
    }
    return true;
}

} // namespace ruftaslot::sound
