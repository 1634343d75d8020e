// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/standard_descriptors.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ruftaslot::files {
namespace {

// What a descriptor is: "closed", "null r" / "null w" (on /dev/null, for reading or
// writing), or the device and inode of anything else.
std::string describe(int fd) {
    struct stat info {};
    struct stat null {};
    if (::fcntl(fd, F_GETFD) == -1 || ::fstat(fd, &info) != 0) {
        return "closed";
    }
    if (::stat("/dev/null", &null) != 0 || !S_ISCHR(info.st_mode) || info.st_rdev != null.st_rdev) {
        return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    }
    const int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
    return access == O_RDONLY ? "null r" : access == O_WRONLY ? "null w" : "null rw";
}

// Started with standard error closed, the game once let the X connection take
// descriptor 2, and Qt's warnings went into it.
TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNullSoThatNoFileTakesTheirPlace) {
    const struct {
        const char* row;
        std::vector<int> closed;
        const char* expected;
    } kCases[] = {
        {"standard error closed", {2}, "kept kept null w next >2"},
        {"standard input closed", {0}, "null r kept kept next >2"},
        {"output and error closed", {1, 2}, "kept null w null w next >2"},
        {"all three closed", {0, 1, 2}, "null r null w null w next >2"},
        {"none closed", {}, "kept kept kept next >2"},
    };
    for (const auto& c : kCases) {
        const testing::ChildRun run = testing::runInChild([&c](std::string& out) {
            std::string before[3];
            for (int fd = 0; fd <= 2; ++fd) {
                before[fd] = describe(fd);
            }
            for (int fd : c.closed) {
                ::close(fd);
            }
            ensureStandardDescriptors();
            for (int fd = 0; fd <= 2; ++fd) {
                const std::string now = describe(fd);
                const bool closed = std::count(c.closed.begin(), c.closed.end(), fd) > 0;
                out += (!closed && now == before[fd] ? "kept" : now) + " ";
            }
            const int next = ::open(".", O_RDONLY | O_DIRECTORY);
            out += next > 2 ? "next >2" : "next " + std::to_string(next);
        });
        ASSERT_TRUE(run.finished) << c.row;
        EXPECT_EQ(run.output, c.expected) << c.row;
    }
}

} // namespace
} // namespace ruftaslot::files
