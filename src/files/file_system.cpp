#include "files/file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace ruftaslot::files {

namespace {

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

} // namespace

std::error_code DiskFileSystem::read(const std::string& file, std::size_t count,
                                     std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    errno = 0;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        return lastError();
    }
    bytes.resize(count);
    errno = 0;
    const std::size_t got = std::fread(bytes.data(), 1, count, in);
    const bool failed = std::ferror(in) != 0;
    const std::error_code error = failed ? lastError() : std::error_code{};
    std::fclose(in);
    bytes.resize(failed ? 0 : got);
    return error;
}

std::error_code DiskFileSystem::create(const std::string& file) {
    // O_CREAT without O_TRUNC: an existing file keeps what it holds.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0666);
    if (fd < 0) {
        return lastError();
    }
    ::close(fd);
    return {};
}

std::error_code DiskFileSystem::writeWhole(const std::string& file,
                                           const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        return lastError();
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            const std::error_code error = lastError();
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::fsync(fd) != 0) {
        const std::error_code error = lastError();
        ::close(fd);
        return error;
    }
    if (::close(fd) != 0) {
        return lastError();
    }
    return {};
}

std::error_code DiskFileSystem::rename(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
}

std::error_code DiskFileSystem::remove(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::remove(file, error) && !error) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return error;
}

bool DiskFileSystem::exists(const std::string& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

bool DiskFileSystem::isRegularFile(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error));
}

} // namespace ruftaslot::files
