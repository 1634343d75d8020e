#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace ruftaslot::files {

// The few file operations the records need, on bare names in the current
// directory. Tests put a failing one in its place.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Reads at most `count` bytes from the start of an existing file into `bytes`
    // (fewer when the file is shorter). No such file: std::errc::no_such_file_or_directory.
    virtual std::error_code read(const std::string& file, std::size_t count,
                                 std::vector<std::uint8_t>& bytes) = 0;
    // Creates an empty file when none exists; an existing file is left untouched.
    virtual std::error_code create(const std::string& file) = 0;
    // Writes `bytes` as the whole of `file`, replacing what it held, and flushes
    // them to the disk before returning.
    virtual std::error_code writeWhole(const std::string& file,
                                       const std::vector<std::uint8_t>& bytes) = 0;
    // Renames `from` over `to` in one step.
    virtual std::error_code rename(const std::string& from, const std::string& to) = 0;
    virtual std::error_code remove(const std::string& file) = 0;
    // Whether a file or anything else of that name exists.
    virtual bool exists(const std::string& file) = 0;
    // Whether `file` is a regular file.
    virtual bool isRegularFile(const std::string& file) = 0;
};

// The real disk.
class DiskFileSystem : public FileSystem {
public:
    std::error_code read(const std::string& file, std::size_t count,
                         std::vector<std::uint8_t>& bytes) override;
    std::error_code create(const std::string& file) override;
    std::error_code writeWhole(const std::string& file,
                               const std::vector<std::uint8_t>& bytes) override;
    std::error_code rename(const std::string& from, const std::string& to) override;
    std::error_code remove(const std::string& file) override;
    bool exists(const std::string& file) override;
    bool isRegularFile(const std::string& file) override;
};

} // namespace ruftaslot::files
