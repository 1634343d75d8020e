// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ruftaslot::files {

// A lock that already holds a descriptor returns Held at once and opens nothing. Otherwise it
// opens the folder itself and tries an exclusive, non-blocking flock on it. The descriptor is kept
// only on success, and the destructor closes it.
FolderLock::~FolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

FolderLock::Outcome FolderLock::acquire(const std::string& folder) {
    if (m_fd >= 0) {
        return Outcome::Held;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Outcome::Unavailable;
    }
    int result = 0;
    // The flock is retried while a signal interrupts it. LOCK_NB makes a lock that another process
    // holds fail at once with EWOULDBLOCK instead of waiting.
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is read before close, which may change it. Any other failure, such as a file
        // system without locks, is Unavailable.
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    m_fd = fd;
    return Outcome::Held;
}

} // namespace ruftaslot::files
