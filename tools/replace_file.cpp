// SPDX-License-Identifier: GPL-3.0-or-later
#include "replace_file.h"

#include "clean_exit.h"
#include "safe_text.h"
#include "sim_commands.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruftaslot::sim {

namespace {

// Why a file of this mode is not written, or nullptr for a regular file.
const char* refusal(mode_t mode) {
    // Links are tested first because a link's own mode also fails S_ISREG, and would otherwise be
    // reported as a device or socket.
    if (S_ISLNK(mode)) {
        return "it is a symbolic link, which is never written through";
    }
    if (S_ISDIR(mode)) {
        return "it is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO, not a regular file";
    }
    if (!S_ISREG(mode)) {
        return "it is a device or socket, not a regular file";
    }
    return nullptr;
}

// 'out/a.svg' gives 'out', and a bare 'a.svg' gives '.', the current folder.
std::string folderOf(const std::string& file) {
    const std::filesystem::path path(file);
    return path.has_parent_path() ? path.parent_path().string() : ".";
}

std::string failure(const std::string& file, const std::string& what, const std::string& why) {
    return "cannot write " + what + " '" + shownSafely(file) + "': " + why;
}

} // namespace

void refuseUnwritable(const std::string& file, const std::string& what) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0) {
        if (const char* why = refusal(info.st_mode)) {
            throw BadRequest(failure(file, what, why));
        }
    }
    // The temporary file goes beside the file, so its folder must take a new file.
    const std::string folder = folderOf(file);
    const std::string shown = "its folder '" + shownSafely(folder) + "'";
    if (::stat(folder.c_str(), &info) != 0) {
        const int error = errno;
        throw BadRequest(failure(file, what,
                                 error == ENOENT    ? shown + " does not exist"
                                 : error == ENOTDIR ? shown + " is not a folder"
                                                    : shown + ": " + std::strerror(error)));
    }
    if (!S_ISDIR(info.st_mode)) {
        throw BadRequest(failure(file, what, shown + " is not a folder"));
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        throw BadRequest(
            failure(file, what, shown + " cannot be written: " + std::strerror(error)));
    }
}

void replaceFile(const std::string& file, std::string_view bytes, const std::string& what) {
    // Every fail() call throws, so it ends the function at once.
    auto fail = [&](const std::string& why) { throw WriteFailed(failure(file, what, why)); };
    struct stat old {};
    const bool exists = ::lstat(file.c_str(), &old) == 0;
    // A missing file is allowed, since it will be created. Any other lstat error stops the write
    // here.
    if (!exists && errno != ENOENT) {
        fail(std::strerror(errno));
    }
    if (exists) {
        if (const char* why = refusal(old.st_mode)) {
            fail(why);
        }
    }
    const std::string folder = folderOf(file);

    // A stop signal waits until the file is in place or the temporary file is gone.
    WholeWrite whole;
    std::string temporary;
    int fd = -1;
    // The temporary name combines the process id, the steady clock count and the attempt number,
    // so names differ between processes, between calls and between attempts.
    const auto unique = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = folder + "/.ruftaslot-sim-" + std::to_string(::getpid()) + "-" +
                    std::to_string(unique + static_cast<unsigned>(attempt)) + ".tmp";
        // O_EXCL: never another's file; mode 0666 less the umask, as a new file gets.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name clash is retried, up to 100 further names. Any other error, or the 101st
        // clash, throws.
        if (fd < 0 && (errno != EEXIST || attempt == 100)) {
            fail(std::strerror(errno));
        }
    }
    whole.temporaryFile(temporary.c_str());
    // abandon saves errno first because close and unlink may change it, then removes the temporary
    // file and throws.
    auto abandon = [&] {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        fail(std::strerror(error));
    };
    // 07777 keeps the permission bits along with setuid, setgid and sticky. A new file keeps the
    // mode open gave it.
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) {
        abandon();
    }
    // write may take fewer bytes than asked. The loop carries on from where it stopped, and
    // retries after EINTR.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno != EINTR) {
            abandon();
        }
        written += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // The data is flushed before the rename, so the file's name never points at bytes that are not
    // yet on disk.
    if (::fsync(fd) != 0) {
        abandon();
    }
    const int closed = ::close(fd);
    // fd is cleared so that abandon does not close it a second time.
    fd = -1;
    // A close error can report a delayed write failure, so it also abandons the write. rename then
    // puts the new file in place of the old one in one step.
    if (closed != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        abandon();
    }
    // The rename lasts once the folder is flushed; if that fails, the file is written anyway.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace ruftaslot::sim
