// SPDX-License-Identifier: GPL-3.0-or-later
// FileSystem::replace on the real disk: the whole file takes the new bytes, as a save
// would write them, but nothing of the old file's bytes is kept.
#include "files/file_system.h"
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ruftaslot::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Replace, TheFileHoldsTheNewBytesOnlyWithItsOldMode) {
    TemporaryFolder folder;
    files::DiskFileSystem disk;
    files::FileStep failed = files::FileStep::None;
    for (const Bytes& bytes : {Bytes(40, 1), Bytes(3, 2), Bytes{}, Bytes(9, 3)}) {
        ASSERT_FALSE(disk.replace("Bob.rfh", bytes, failed)) << bytes.size();
        EXPECT_EQ(failed, files::FileStep::None);
        EXPECT_EQ(folder.bytes("Bob.rfh"), bytes);
    }
    ASSERT_EQ(::chmod("Bob.rfh", 0640), 0);
    ASSERT_FALSE(disk.replace("Bob.rfh", Bytes(5, 4), failed));
    struct stat info {};
    ASSERT_EQ(::stat("Bob.rfh", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    EXPECT_EQ(folder.files(), std::vector<std::string>{"Bob.rfh"});
}

TEST(Replace, WhatACrashLeftOfAReplaceGoesOnceTheFolderIsHeld) {
    TemporaryFolder folder;
    files::DiskFileSystem disk;
    for (const char* name :
         {"Scores.rfs.~tmp.AbCdEf", "Bob.rfh.~tmp.AbCdEf", "Notes.txt.~tmp.AbCdEf", "Bob.rfh"}) {
        folder.write(name, Bytes(4, 0));
    }
    disk.removeLeftovers();
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Bob.rfh", "Notes.txt.~tmp.AbCdEf"}));
}

} // namespace
} // namespace ruftaslot::testing
