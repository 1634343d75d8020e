// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace ruftaslot::files {

// Why a file of the folder is refused before anything is read or written.
enum class FileError {
    Link = 1,   // a symbolic link, which is never followed
    NotRegular, // a folder, a FIFO, a device or a socket
};
const std::error_category& fileErrorCategory();
inline std::error_code make_error_code(FileError error) {
    return {static_cast<int>(error), fileErrorCategory()};
}

// Which step of an operation failed.
enum class FileStep { None, Read, Create, Write, Replace, Remove };

// What replaceFile keeps of the file it replaces, beside its permission bits (and its
// owner and group where this process may set them).
struct Replacement {
    // The old file's bytes past the new ones follow them, holes kept as holes (a record
    // over the start of a longer file); otherwise the file holds the new bytes alone.
    bool keepTail = false;
    // An old file this process may not write is left alone with an error, as a
    // player's is; otherwise replacing it needs only the folder's permission.
    bool refuseUnwritable = true;
    // Told the temporary file's name as soon as it exists, for a signal handler that
    // may have to remove it.
    std::function<void(const std::string&)> madeTemporary;
};

// Puts `bytes` in `path` in one step, the way every file is written: a uniquely named
// temporary file beside it, created exclusively and never through a link, takes them
// (and the kept tail), is flushed and renamed over `path`, and the folder is flushed.
// A link or anything but a regular file at `path` is refused (a FileError), never
// written through or waited on. On failure `failed` says at which step (Write: before
// the rename; Replace: the rename), the old file is as it was and no temporary file is
// left behind.
std::error_code replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                            const Replacement& how, FileStep& failed);

// The few file operations the records need, on bare names in the current
// directory. Only regular files are opened, never through a link and never
// waiting on one that is not a regular file. Tests put a failing one in its place.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Reads at most `count` bytes from the start of an existing file into `bytes`
    // (fewer when the file is shorter). No such file: std::errc::no_such_file_or_directory;
    // a link or anything but a regular file: a FileError.
    virtual std::error_code read(const std::string& file, std::size_t count,
                                 std::vector<std::uint8_t>& bytes) = 0;
    // Creates an empty file; fails when anything of that name exists, a link included.
    virtual std::error_code create(const std::string& file) = 0;
    // Puts `record` over the start of `file` in one step (replaceFile, keeping the
    // old file's tail): a uniquely named temporary file beside it holds the record,
    // then whatever the old file held after the record, with the old file's permission
    // bits (and its owner and group where this process may set them); it is flushed and
    // renamed over the file, and the folder is flushed. Once this program holds the
    // folder (removeLeftovers), temporary files that earlier saves of this file left
    // behind are removed first; before, another copy's are left alone. A file that cannot
    // be opened for writing is left as it is. On failure `failed` says at which step
    // (Write: before the rename; Replace: the rename), the old file is as it was
    // and no temporary file is left behind.
    virtual std::error_code save(const std::string& file, const std::vector<std::uint8_t>& record,
                                 FileStep& failed) = 0;
    // Replaces the whole of `file` with `bytes` in one step, as save does but keeping
    // nothing of the old file's bytes: for files whose length changes.
    virtual std::error_code replace(const std::string& file, const std::vector<std::uint8_t>& bytes,
                                    FileStep& failed) = 0;
    virtual std::error_code remove(const std::string& file) = 0;
    // Whether a file or anything else of that name exists.
    virtual bool exists(const std::string& file) = 0;
    // Whether `file` is a regular file (a link is not).
    virtual bool isRegularFile(const std::string& file) = 0;
    // The names of the folder's regular files (links are not), in no order; none when
    // the folder cannot be read.
    virtual std::vector<std::string> list() = 0;
    // Removes what saves cut short by a crash left in the folder: regular files
    // named as save's temporary files, and nothing else. Only the one program that
    // holds the folder may call it; saves then clear their own file's leftovers too.
    virtual void removeLeftovers() = 0;
};

// The real disk.
class DiskFileSystem : public FileSystem {
public:
    std::error_code read(const std::string& file, std::size_t count,
                         std::vector<std::uint8_t>& bytes) override;
    std::error_code create(const std::string& file) override;
    std::error_code save(const std::string& file, const std::vector<std::uint8_t>& record,
                         FileStep& failed) override;
    std::error_code replace(const std::string& file, const std::vector<std::uint8_t>& bytes,
                            FileStep& failed) override;
    std::error_code remove(const std::string& file) override;
    bool exists(const std::string& file) override;
    bool isRegularFile(const std::string& file) override;
    std::vector<std::string> list() override;
    void removeLeftovers() override;

private:
    bool m_ownsFolder = false;
};

} // namespace ruftaslot::files

template <> struct std::is_error_code_enum<ruftaslot::files::FileError> : std::true_type {};
