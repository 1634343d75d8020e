// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace ruftaslot::files {

inline constexpr std::size_t kTableHeaderSize = 8;
// The last second of the year 9999: dates after it, or before 1970, are no clock's.
inline constexpr std::int64_t kLatestDate = 253402300799;

// The frame of the game's own table files, all little-endian: a four-byte mark, a
// 16-bit version, a 16-bit count of entries, then exactly that many entries of one
// fixed size and nothing after them.
struct TableFormat {
    std::array<std::uint8_t, 4> mark;
    std::uint16_t version;
    std::size_t entrySize;
    std::size_t maxEntries;

    constexpr std::size_t sizeFor(std::size_t count) const {
        return kTableHeaderSize + count * entrySize;
    }
};

// A frame's header for `count` entries; the entries follow it.
Bytes tableHeader(const TableFormat& format, std::size_t count);

// Whether `bytes` are a whole table of the format: on success `count` is its number of
// entries, the first at kTableHeaderSize. Otherwise a Damage.
std::error_code checkTable(const TableFormat& format, const Bytes& bytes, std::size_t& count);

// Reads a table file, never more than the largest table of the format and a byte, so
// a huge file costs no more than a whole one. A missing file gives none and no
// failure; a link, a FIFO or any other failure gives none and a Read failure.
FileResult readTableFile(FileSystem& fs, const std::string& file, const TableFormat& format,
                         std::optional<Bytes>& bytes);

// Replaces a file's whole content in one step (FileSystem::replace).
FileResult replaceFile(FileSystem& fs, const std::string& file, const Bytes& bytes);

} // namespace ruftaslot::files
