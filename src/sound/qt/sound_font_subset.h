// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/qt/midi_summary.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ruftaslot::sound {

// A SoundFont 2 file cut down to a few presets: those presets, the instruments they play
// and the samples those play, renumbered, each sample with the points around it that a
// synthesiser may read. The cut file is never written out: its tables (a few kilobytes)
// are held here and its samples are read from the source file when the cut file's bytes
// are read, so it costs next to no memory until a synthesiser loads it.
class SoundFontSubset {
public:
    using Preset = MidiSummary::Preset;

    // The presets asked for that the font has; for one it lacks, the preset a General
    // MIDI synthesiser falls back to (the kit at 128:0 for a drum kit, else the same
    // program in bank 0, else 0:0). Nothing when the file cannot be read, is not a
    // SoundFont 2 file with 16-bit samples, or its tables do not hold together.
    static std::optional<SoundFontSubset> cut(const std::string& path,
                                              const std::set<Preset>& presets);

    const std::string& source() const { return m_source; }
    // The presets the cut file holds.
    const std::set<Preset>& presets() const { return m_presets; }
    // The size of the cut file in bytes.
    std::int64_t size() const { return m_size; }
    // Copies `count` bytes of the cut file from `offset` on, reading samples through
    // `source` (the source file, opened in binary). False when they are not all there.
    bool read(std::ifstream& source, std::int64_t offset, char* out, std::int64_t count) const;

private:
    // A stretch of the cut file: bytes held here, bytes of the source file, or zeros.
    struct Piece {
        enum class Kind { Held, Source, Zeros };
        Kind kind = Kind::Zeros;
        std::int64_t at = 0;     // where it starts in the cut file
        std::int64_t length = 0; // in bytes
        std::int64_t from = 0;   // where it comes from in the held bytes or the source
    };
    void hold(const std::string& bytes);
    void add(Piece::Kind kind, std::int64_t length, std::int64_t from);

    std::string m_source;
    std::set<Preset> m_presets;
    std::string m_held;
    std::vector<Piece> m_pieces;
    std::int64_t m_size = 0;
};

} // namespace ruftaslot::sound
