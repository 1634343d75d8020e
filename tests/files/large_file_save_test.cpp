// SPDX-License-Identifier: GPL-3.0-or-later
// A save over a player file that someone made huge and mostly holes: the bytes after the
// record are kept, holes and all, without the save holding them in memory or filling
// the disk with the zeros of the holes.
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruftaslot::testing {
namespace {

constexpr off_t kSize = off_t{1} << 30;
constexpr off_t kMiB = off_t{1} << 20;

std::string readAt(const std::string& file, off_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    const int fd = ::open(file.c_str(), O_RDONLY);
    const ssize_t got = ::pread(fd, bytes.data(), count, offset);
    ::close(fd);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

TEST(LargeFileSave, ASparseTailIsKeptWithItsHolesInLittleMemory) {
    TemporaryFolder folder;
    {
        const int fd = ::open("Bob.rft", O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        const std::string record(20, 'r');
        ASSERT_EQ(::pwrite(fd, record.data(), record.size(), 0), 20);
        ASSERT_EQ(::pwrite(fd, "after", 5, 20), 5);
        ASSERT_EQ(::pwrite(fd, "middle", 6, kSize / 2), 6);
        ASSERT_EQ(::pwrite(fd, "end", 3, kSize - 3), 3);
        ::close(fd);
    }
    struct stat before {};
    ASSERT_EQ(::stat("Bob.rft", &before), 0);
    if (before.st_blocks * 512 > 16 * kMiB) {
        GTEST_SKIP() << "this file system keeps no holes";
    }

    // One save in a process of its own, whose peak memory the system counts.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(RUFTASLOT_SAVE_ONCE, RUFTASLOT_SAVE_ONCE, folder.path().c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    struct stat after {};
    ASSERT_EQ(::stat("Bob.rft", &after), 0);
    EXPECT_EQ(after.st_size, kSize);
    EXPECT_EQ(readAt("Bob.rft", 0, 1), std::string(1, 7)) << "the record was not saved";
    EXPECT_EQ(readAt("Bob.rft", 20, 5), "after");
    EXPECT_EQ(readAt("Bob.rft", kSize / 2, 6), "middle");
    EXPECT_EQ(readAt("Bob.rft", kSize - 3, 3), "end");
    EXPECT_EQ(readAt("Bob.rft", kSize / 4, 4), std::string(4, '\0'));
    EXPECT_LT(after.st_blocks * 512, 16 * kMiB) << "the holes were written out";
    // ru_maxrss is in KiB.
    EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "peak memory of the save";
}

} // namespace
} // namespace ruftaslot::testing
