// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_system.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace ruftaslot::files {

namespace {

constexpr std::string_view kTemporaryMark = ".~tmp";
constexpr std::size_t kUniquePart = 6;
constexpr std::string_view kUniqueCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

class FileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "ruftaslot files"; }
    std::string message(int code) const override {
        switch (static_cast<FileError>(code)) {
        case FileError::Link:
            return "it is a link, which the game does not follow";
        case FileError::NotRegular:
            return "it is not a regular file";
        }
        return "unknown";
    }
};

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }
    // Closes now, reporting what close says.
    std::error_code close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 && ::close(fd) != 0 ? lastError() : std::error_code{};
    }

private:
    int m_fd;
};

// Opens a file of the folder without following a link and without waiting on a
// FIFO or a device, and keeps it only when it is a regular file.
std::error_code openRegular(const std::string& file, int flags, Descriptor& fd, struct stat& info) {
    errno = 0;
    fd.reset(::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        return errno == ELOOP ? make_error_code(FileError::Link) : lastError();
    }
    if (::fstat(fd.get(), &info) != 0) {
        return lastError();
    }
    // O_PATH with O_NOFOLLOW opens a link itself rather than failing.
    if (S_ISLNK(info.st_mode)) {
        fd.reset();
        return make_error_code(FileError::Link);
    }
    if (!S_ISREG(info.st_mode)) {
        fd.reset();
        return make_error_code(FileError::NotRegular);
    }
    return {};
}

std::error_code writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return lastError();
        }
        done += static_cast<std::size_t>(wrote);
    }
    return {};
}

// Copies the bytes of `from` between `begin` and `end` to the same places in `to`,
// through the kernel where it can (copy_file_range), else a block at a time.
std::error_code copyRange(int from, int to, off_t begin, off_t end) {
    off_t in = begin;
    off_t out = begin;
    bool kernel = true;
    std::array<std::uint8_t, 65536> buffer{};
    while (in < end) {
        const auto wanted = static_cast<std::size_t>(end - in);
        if (kernel) {
            const ssize_t n = ::copy_file_range(from, &in, to, &out, wanted, 0);
            if (n > 0) {
                continue;
            }
            if (n == 0) {
                return {}; // the file is shorter than it was: the rest reads as zeros
            }
            if (errno == EINTR) {
                continue;
            }
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
                return lastError();
            }
            kernel = false;
        }
        const ssize_t got = ::pread(from, buffer.data(), std::min(wanted, buffer.size()), in);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return lastError();
        }
        if (got == 0) {
            return {};
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t wrote = ::pwrite(to, buffer.data() + done,
                                           static_cast<std::size_t>(got - done), out + done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote <= 0) {
                return lastError();
            }
            done += wrote;
        }
        in += got;
        out += got;
    }
    return {};
}

// Copies what `from` holds from `offset` to `end` into `to` at the same places, its
// data only: the holes of a sparse file stay holes, and no tail, however long, passes
// through this process's memory.
std::error_code copyTail(int from, int to, off_t offset, off_t end) {
    if (end <= offset) {
        return {};
    }
    for (off_t at = offset; at < end;) {
        off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) {
            break; // a hole to the end
        }
        if (data < 0) {
            data = at; // a file system that cannot tell: all of it is data
        }
        if (data >= end) {
            break;
        }
        off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole < 0 || hole > end) {
            hole = end;
        }
        if (auto error = copyRange(from, to, data, hole)) {
            return error;
        }
        at = hole;
    }
    // A hole at the end is made by the length alone.
    return ::ftruncate(to, end) == 0 ? std::error_code{} : lastError();
}

// Creates a new temporary file for `file` beside it, exclusively and never through
// a link, under a name no other file has.
std::error_code createTemporary(const std::string& file, Descriptor& fd, std::string& name) {
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, kUniqueCharacters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = file + std::string(kTemporaryMark) + ".";
        for (std::size_t i = 0; i < kUniquePart; ++i) {
            name += kUniqueCharacters[pick(entropy)];
        }
        errno = 0;
        fd.reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.valid()) {
            return {};
        }
        if (errno != EEXIST) {
            return lastError();
        }
    }
    return std::make_error_code(std::errc::file_exists);
}

// Gives the temporary file the old file's owner and group, so that a save by root in
// a player's folder leaves the player able to open it. Where this process may not
// (an ordinary user keeps its own uid, and a group only if it is a member of it), the
// file stays this process's, as a newly created file would: not an error. Before
// fchmod, since a change of owner clears the set-user-ID and set-group-ID bits.
std::error_code keepOwner(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        return lastError();
    }
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) {
        return {};
    }
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
        return {};
    }
    // The group alone, when this user may keep that much.
    if (errno == EPERM && now.st_gid != old.st_gid &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) {
        return {};
    }
    // EINVAL: an owner this process cannot name, as in a user namespace.
    return errno == EPERM || errno == EINVAL ? std::error_code{} : lastError();
}

// Flushes the folder of `path` itself, so that a rename survives a power cut. A folder
// that cannot be flushed still holds the new file; there is nothing to undo.
void syncFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    Descriptor folder(
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        ::fsync(folder.get());
    }
}

bool isRecordName(std::string_view name) {
    const auto endsWith = [name](std::string_view extension) {
        return name.size() > extension.size() &&
               name.substr(name.size() - extension.size()) == extension;
    };
    // The players' files and histories, the machine file and the best scores.
    return name == "Reel.rfm" || name == "Scores.rfs" || endsWith(".rft") || endsWith(".rfh");
}

// The record a temporary file's name belongs to: "" when the name is not one
// that a save makes (or the fixed name older versions used).
std::string_view temporaryBase(std::string_view name) {
    const auto mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || !isRecordName(name.substr(0, mark))) {
        return {};
    }
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const bool unique =
        rest.size() == kUniquePart + 1 && rest[0] == '.' &&
        rest.substr(1).find_first_not_of(kUniqueCharacters) == std::string_view::npos;
    return rest.empty() || unique ? name.substr(0, mark) : std::string_view{};
}

// Removes the regular files among the folder's entries whose names `matches` accepts.
template <class Match> void removeRegularFiles(Match matches) {
    DIR* folder = ::opendir(".");
    if (folder == nullptr) {
        return;
    }
    std::vector<std::string> doomed;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (matches(name) &&
            ::fstatat(::dirfd(folder), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            doomed.push_back(name);
        }
    }
    ::closedir(folder);
    for (const std::string& name : doomed) {
        ::unlink(name.c_str());
    }
}

} // namespace

const std::error_category& fileErrorCategory() {
    static const FileErrorCategory category;
    return category;
}

std::error_code DiskFileSystem::read(const std::string& file, std::size_t count,
                                     std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    Descriptor fd;
    struct stat info {};
    if (auto error = openRegular(file, O_RDONLY, fd, info)) {
        return error;
    }
    bytes.resize(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(fd.get(), bytes.data() + got, count - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const std::error_code error = lastError();
            bytes.clear();
            return error;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return {};
}

std::error_code DiskFileSystem::create(const std::string& file) {
    errno = 0;
    Descriptor fd(::open(file.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        return lastError();
    }
    return fd.close();
}

std::error_code replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                            const Replacement& how, FileStep& failed) {
    failed = FileStep::Write;
    // The old file is read for its tail, opened for writing to prove it may be written,
    // or else only looked at for its mode and owner.
    const int access = how.keepTail ? (how.refuseUnwritable ? O_RDWR : O_RDONLY)
                                    : (how.refuseUnwritable ? O_RDWR : O_PATH);
    Descriptor old;
    struct stat info {};
    bool hadFile = true;
    if (auto error = openRegular(path, access, old, info)) {
        if (error != std::errc::no_such_file_or_directory) {
            return error;
        }
        hadFile = false;
    }

    Descriptor fd;
    std::string temporary;
    if (auto error = createTemporary(path, fd, temporary)) {
        return error;
    }
    if (how.madeTemporary) {
        how.madeTemporary(temporary);
    }
    auto fail = [&](std::error_code error) {
        fd.reset();
        ::unlink(temporary.c_str());
        return error;
    };
    if (hadFile) {
        if (auto error = keepOwner(fd.get(), info)) {
            return fail(error);
        }
        errno = 0;
        if (::fchmod(fd.get(), info.st_mode & 07777) != 0) {
            return fail(lastError());
        }
    }
    if (auto error = writeAll(fd.get(), bytes.data(), bytes.size())) {
        return fail(error);
    }
    if (hadFile && how.keepTail) {
        if (auto error =
                copyTail(old.get(), fd.get(), static_cast<off_t>(bytes.size()), info.st_size)) {
            return fail(error);
        }
    }
    if (::fsync(fd.get()) != 0) {
        return fail(lastError());
    }
    if (auto error = fd.close()) {
        return fail(error);
    }
    failed = FileStep::Replace;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        return fail(error);
    }
    failed = FileStep::None;
    syncFolder(path);
    return {};
}

std::error_code DiskFileSystem::save(const std::string& file,
                                     const std::vector<std::uint8_t>& record, FileStep& failed) {
    failed = FileStep::Write;
    // What earlier saves of this file cut short, only where no other copy can be
    // writing one: unlocked, two copies may share the folder.
    if (m_ownsFolder) {
        removeRegularFiles(
            [&file](const std::string& name) { return temporaryBase(name) == file; });
    }
    return replaceFile(file, record, {.keepTail = true}, failed);
}

// As save, without the old file's tail: only its owner and mode are kept.
std::error_code DiskFileSystem::replace(const std::string& file,
                                        const std::vector<std::uint8_t>& bytes, FileStep& failed) {
    failed = FileStep::Write;
    if (m_ownsFolder) {
        removeRegularFiles(
            [&file](const std::string& name) { return temporaryBase(name) == file; });
    }
    return replaceFile(file, bytes, {.keepTail = false}, failed);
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

std::vector<std::string> DiskFileSystem::list() {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(".", error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->symlink_status(typeError).type() == std::filesystem::file_type::regular) {
            names.push_back(it->path().filename().string());
        }
    }
    return names;
}

void DiskFileSystem::removeLeftovers() {
    m_ownsFolder = true;
    removeRegularFiles([](const std::string& name) { return !temporaryBase(name).empty(); });
}

} // namespace ruftaslot::files
