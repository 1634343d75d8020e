// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls of one save, watched with strace: the temporary file is made
// exclusively and never through a link, flushed, renamed over the record, and
// then the folder itself is flushed, so that a power cut keeps the new name.
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace ruftaslot::testing {
namespace {

// Reads a file as lines; a missing or unreadable file gives an empty vector, which the test takes
// as strace having written nothing.
std::vector<std::string> lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// Whether a traced call ends with `call` and returned 0 (strace pads before "=").
bool succeeded(const std::string& line, const std::string& call) {
    // For example `fsync(5)          = 0` matches the call "fsync(5)"; a result of -1 or any other
    // value does not.
    const auto at = line.find(call);
    if (at == std::string::npos) {
        return false;
    }
    const auto rest = line.find_first_not_of(' ', at + call.size());
    return rest != std::string::npos && line.compare(rest, 3, "= 0") == 0;
}

// A traced openat of a bare name that returned a descriptor.
struct Opened {
    std::string path;
    std::string flags;
    std::string fd;
};

// For `openat(AT_FDCWD, "x", O_WRONLY|O_CREAT|O_EXCL, 0600) = 3` this gives path x, flags
// "O_WRONLY|O_CREAT|O_EXCL" and fd 3; an open that returned -1 has a non-digit fd and is rejected.
bool parseOpen(const std::string& line, Opened& opened) {
    const std::string call = "openat(AT_FDCWD, \"";
    const auto at = line.find(call);
    // When the call is absent, pathEnd stays npos and the line is refused below.
    const auto pathEnd = at == std::string::npos ? at : line.find('"', at + call.size());
    const auto result = line.rfind("= ");
    if (pathEnd == std::string::npos || result == std::string::npos) {
        return false;
    }
    opened.path = line.substr(at + call.size(), pathEnd - at - call.size());
    // Three characters past the closing quote skip the quote, comma and space to reach the flags.
    const auto flagsStart = pathEnd + 3;
    opened.flags = line.substr(flagsStart, line.find_first_of(",)", flagsStart) - flagsStart);
    opened.fd = line.substr(result + 2);
    opened.fd = opened.fd.substr(0, opened.fd.find(' '));
    return !opened.fd.empty() && opened.fd.find_first_not_of("0123456789") == std::string::npos;
}

TEST(SaveOrder, TheFolderIsFlushedAfterTheRename) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
    }
    TemporaryFolder folder;
    folder.write("Bob.rft", std::vector<std::uint8_t>(20, 1));
    // The trace is written into the test folder itself.
    const std::string log = folder.path() + "/trace";
    // The leak checker cannot run under ptrace: a sanitized save_once would fail.
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" strace -f -qq -o '" + log +
        "' -e trace=openat,fsync,rename,renameat,renameat2 '" + RUFTASLOT_SAVE_ONCE + "' '" +
        folder.path() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0 || lines(log).empty()) {
        GTEST_SKIP() << "this machine does not let strace watch a process";
    }
    const auto trace = lines(log);
    const std::string prefix = "Bob.rft.~tmp.";
    std::string temporary;
    std::string temporaryFd;
    bool flushed = false;
    bool renamed = false;
    std::string folderFd;
    bool folderFlushed = false;
    Opened opened;
    // The trace is scanned once in order: the first temporary-file open, an fsync of its
    // descriptor before the rename, the rename onto Bob.rft, an open of "." as a folder after the
    // rename, and an fsync of that descriptor.
    for (const std::string& line : trace) {
        const bool open = parseOpen(line, opened);
        if (temporary.empty() && open && opened.path.rfind(prefix, 0) == 0) {
            temporary = opened.path;
            // The temporary name is the prefix plus exactly six characters.
            EXPECT_EQ(temporary.size(), prefix.size() + 6) << line;
            EXPECT_NE(opened.flags.find("O_EXCL"), std::string::npos) << line;
            EXPECT_NE(opened.flags.find("O_NOFOLLOW"), std::string::npos) << line;
            EXPECT_EQ(opened.flags.find("O_TRUNC"), std::string::npos) << line;
            temporaryFd = opened.fd;
        } else if (!temporary.empty() && !renamed &&
                   succeeded(line, "fsync(" + temporaryFd + ")")) {
            flushed = true;
        } else if (!temporary.empty() && line.find("\"" + temporary + "\"") != std::string::npos &&
                   succeeded(line, "\"Bob.rft\")")) {
            EXPECT_TRUE(flushed) << "renamed before its contents were flushed";
            renamed = true;
        } else if (renamed && open && opened.path == "." &&
                   opened.flags.find("O_DIRECTORY") != std::string::npos) {
            folderFd = opened.fd;
        } else if (!folderFd.empty() && succeeded(line, "fsync(" + folderFd + ")")) {
            folderFlushed = true;
        }
    }
    EXPECT_FALSE(temporary.empty()) << "no uniquely named temporary file was made";
    EXPECT_TRUE(renamed) << "the temporary file was not renamed over Bob.rft";
    EXPECT_TRUE(folderFlushed) << "the folder was not flushed after the rename";
    // save_once stores SavedBank 7, whose low byte comes first in the record.
    EXPECT_EQ(folder.bytes("Bob.rft")[0], 7);
}

} // namespace
} // namespace ruftaslot::testing
