// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/standard_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ruftaslot::files {

std::array<bool, 3> ensureStandardDescriptors() {
    std::array<bool, 3> closed{};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        closed[static_cast<std::size_t>(fd)] = true;
        // The lower numbers are open by now, so open gives `fd` itself. No O_CLOEXEC:
        // what this program starts should find them open too.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened > 2) {
            // Taken meanwhile by something else: it is open, which is all that counts.
            ::close(opened);
        }
    }
    return closed;
}

} // namespace ruftaslot::files
