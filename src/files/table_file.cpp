// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/table_file.h"

#include "files/damage.h"
#include "files/little_endian.h"

#include <algorithm>
#include <utility>

namespace ruftaslot::files {

// Appends the version and then the count to the four mark bytes, each as two little-endian bytes,
// giving kTableHeaderSize bytes. A count of 3 adds 03 00 after the version.
Bytes tableHeader(const TableFormat& format, std::size_t count) {
    Bytes bytes(format.mark.begin(), format.mark.end());
    putLittleEndian(bytes, format.version, 2);
    putLittleEndian(bytes, count, 2);
    return bytes;
}

// Zeroes count first, so a failed check never leaves an old value there. The checks run in order:
// header, then count limit, then exact length. Example: with entrySize 12 and stored 3, the file
// must be 8 + 36 = 44 bytes long, and a 45-byte file gives Damage::Length.
std::error_code checkTable(const TableFormat& format, const Bytes& bytes, std::size_t& count) {
    count = 0;
    if (bytes.size() < kTableHeaderSize ||
        !std::equal(format.mark.begin(), format.mark.end(), bytes.begin()) ||
        getLittleEndian(bytes, 4, 2) != format.version) {
        return Damage::Header;
    }
    // The count follows the four-byte mark and the two-byte version.
    const std::size_t stored = getLittleEndian(bytes, 6, 2);
    if (stored > format.maxEntries) {
        return Damage::Count;
    }
    // Rejects both short and long files, because nothing may follow the last entry.
    if (bytes.size() != format.sizeFor(stored)) {
        return Damage::Length;
    }
    count = stored;
    return {};
}

FileResult readTableFile(FileSystem& fs, const std::string& file, const TableFormat& format,
                         std::optional<Bytes>& bytes) {
    // Cleared first, so a missing file and every failure both leave no bytes.
    bytes.reset();
    Bytes read;
    // One byte past the largest table tells a long file from a whole one.
    const std::error_code error = fs.read(file, format.sizeFor(format.maxEntries) + 1, read);
    // A missing file is no failure. The caller sees ok() with no bytes.
    if (error == std::errc::no_such_file_or_directory) {
        return {};
    }
    if (error) {
        return FileResult{FileStep::Read, file, error};
    }
    // The content is not checked here; checkTable does that on what is returned.
    bytes = std::move(read);
    return {};
}

FileResult replaceFile(FileSystem& fs, const std::string& file, const Bytes& bytes) {
    FileStep failed = FileStep::None;
    // If replace fails without naming a step, the failure is reported as a Write.
    if (auto error = fs.replace(file, bytes, failed)) {
        return FileResult{failed == FileStep::None ? FileStep::Write : failed, file, error};
    }
    return {};
}

} // namespace ruftaslot::files
