// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/player_history.h"

#include "files/damage.h"
#include "files/player_names.h"
#include "support/child_process.h"
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruftaslot::files {
namespace {

using testing::FailingFileSystem;
using testing::TemporaryFolder;

// A fixed base time in seconds, so every session date is known exactly and stays well inside the
// range the history accepts.
constexpr std::int64_t kJan2024 = 1704067200;

SessionEnd session(int n) { return {kJan2024 + n, n, 200 - n, 10 * n, 9 * n, n % 7 == 0}; }

// Inclusive on both ends and built with push_back rather than withSession, so it is an expected
// value that does not depend on the bounding code under test.
PlayerHistory sessions(int from, int to) {
    PlayerHistory history;
    for (int n = from; n <= to; ++n) {
        history.sessions.push_back(session(n));
    }
    return history;
}

TEST(PlayerHistory, ItsFileLiesBesideThePlayersAndIsNeverAPlayer) {
    const struct {
        const char* player;
        const char* history;
    } kCases[] = {
        {"Bob.rft", "Bob.rfh"},
        {"Bob.rfh.rft", "Bob.rfh.rfh"},
        {"x.rft", "x.rfh"},
        {"\xC3\xA9mile.rft", "\xC3\xA9mile.rfh"},
    };
    // Only the last extension is swapped, so "Bob.rfh.rft" gives "Bob.rfh.rfh"; and no history
    // name may pass as a playable player file.
    for (const auto& c : kCases) {
        EXPECT_EQ(historyFileFor(c.player), c.history) << c.player;
        EXPECT_FALSE(playableFileName(c.history)) << c.history;
    }
}

TEST(PlayerHistory, ASessionEndsWithTheSavedFieldsAndTheBankruptcy) {
    engine::GameState state;
    state.SavedBank = 120;
    state.SavedLoan = 40;
    state.TotalBets = 900;
    state.TotalWins = 810;
    state.Bank = 999; // not what is saved
    // The session takes the Saved* fields, not the live Bank of 999; bankrupt follows GameCleared
    // alone.
    EXPECT_EQ(sessionEnd(state, kJan2024), (SessionEnd{kJan2024, 120, 40, 900, 810, false}));
    state.GameCleared = engine::kTrue;
    EXPECT_TRUE(sessionEnd(state, kJan2024).bankrupt);
}

TEST(PlayerHistory, TheOldestSessionsGoPastTheBound) {
    PlayerHistory history;
    for (int n = 1; n <= 501; ++n) {
        // After 501 appends the size equals kHistoryLength and the front is session(2), so the
        // bound is 500 and the oldest session is the one dropped.
        history = withSession(std::move(history), session(n));
    }
    ASSERT_EQ(history.sessions.size(), kHistoryLength);
    EXPECT_EQ(history.sessions.front(), session(2));
    EXPECT_EQ(history.sessions.back(), session(501));
    // Dates are clamped into range: -5 becomes 0 and kLatestDate+1 becomes kLatestDate; the other
    // fields of {-5} are value-initialised.
    EXPECT_EQ(withSession({}, {-5}).sessions.at(0).date, 0);
    EXPECT_EQ(withSession({}, {kLatestDate + 1}).sessions.at(0).date, kLatestDate);
}

TEST(PlayerHistory, EncodeIsByteExactAndDecodeGivesItBack) {
    const PlayerHistory one{{{0x0305060708, -1, 0x01020304, 5, 6, true}}};
    // The layout is a four-byte mark, version 1 and count 1 as 16-bit little-endian, then per
    // session an 8-byte date, four 32-bit fields and one bankrupt byte: 25 bytes each after an
    // 8-byte header; bank -1 shows as four 0xFF bytes.
    const Bytes expected = {'R',  'F',  'H',  'I', 1, 0, 1, 0, 8, 7, 6, 5, 3, 0, 0, 0, 0xFF,
                            0xFF, 0xFF, 0xFF, 4,   3, 2, 1, 5, 0, 0, 0, 6, 0, 0, 0, 1};
    EXPECT_EQ(encodeHistory(one), expected);

    PlayerHistory extreme = sessions(1, 500);
    // The extremes, INT32_MIN and INT32_MAX, a date of 0 and kLatestDate in the last session, must
    // survive a round trip; decodeHistory returns an error code that is false on success.
    extreme.sessions.front() = {0, -2147483647 - 1, 2147483647, -1, 0, true};
    extreme.sessions.back().date = kLatestDate;
    PlayerHistory read;
    for (const PlayerHistory& written : {PlayerHistory{}, one, extreme}) {
        EXPECT_FALSE(decodeHistory(encodeHistory(written), read));
        EXPECT_EQ(read, written);
    }
    // Encoding 600 sessions keeps only the newest 500, giving the same bytes as sessions 101 to
    // 600.
    EXPECT_EQ(encodeHistory(sessions(1, 600)), encodeHistory(sessions(101, 600)))
        << "more than a file holds: the newest";
}

TEST(PlayerHistory, ADamagedHistoryReadsAsEmpty) {
    // Two sessions encode to 8 + 2*25 = 58 bytes; the offsets below are into that buffer.
    const Bytes good = encodeHistory(sessions(1, 2));
    const struct {
        const char* row;
        std::function<void(Bytes&)> damage;
        Damage expected;
    } kCases[] = {
        {"the best scores' mark", [](Bytes& b) { b[3] = 'C'; }, Damage::Header},
        {"version 0", [](Bytes& b) { b[4] = 0; }, Damage::Header},
        {"a count past its sessions", [](Bytes& b) { b[6] = 3; }, Damage::Length},
        {"a byte more", [](Bytes& b) { b.push_back(1); }, Damage::Length},
        {"501 sessions", [](Bytes& b) { b[6] = 0xF5, b[7] = 1; }, Damage::Count},
        {"an end that is neither", [](Bytes& b) { b.back() = 2; }, Damage::Value},
        {"a date before 1970", [](Bytes& b) { b[8 + 25 + 7] = 0x80; }, Damage::Value},
    };
    // The second session's date starts at 8+25 = 33, and its byte 7 is the most significant, so
    // 0x80 there makes the date negative; the last byte is the second bankrupt flag, where only 0
    // or 1 is accepted; 0x01F5 in the count is 501, one past the bound.
    for (const auto& c : kCases) {
        Bytes bytes = good;
        c.damage(bytes);
        PlayerHistory history = sessions(1, 1);
        EXPECT_EQ(decodeHistory(bytes, history), make_error_code(c.expected)) << c.row;
        // On any damage the output is cleared, not left holding the one session it started with.
        EXPECT_TRUE(history.sessions.empty()) << c.row;
    }
}

// Each test gets a fresh folder and a file system that can be told to fail chosen operations on
// chosen files; read() expects success, and a missing history reads as empty.
class HistoryFile : public ::testing::Test {
protected:
    TemporaryFolder folder;
    FailingFileSystem fs;
    PlayerHistory read() {
        PlayerHistory history;
        EXPECT_TRUE(readHistory(fs, "Bob.rft", history).ok());
        return history;
    }
};

TEST_F(HistoryFile, SessionsAreAddedInTurnUpToTheBound) {
    EXPECT_TRUE(read().sessions.empty()) << "no file yet";
    EXPECT_TRUE(folder.files().empty());
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(appendSession(fs, "Bob.rft", session(n)).ok());
    }
    EXPECT_EQ(read(), sessions(1, 3));
    EXPECT_EQ(folder.files(), std::vector<std::string>{"Bob.rfh"});

    folder.write("Bob.rfh", encodeHistory(sessions(1, 500)));
    ASSERT_TRUE(appendSession(fs, "Bob.rft", session(501)).ok());
    EXPECT_EQ(read(), sessions(2, 501));
    // Size is the 8-byte header plus 500 sessions of 25 bytes: 12508.
    EXPECT_EQ(folder.bytes("Bob.rfh").size(), 8U + 500 * 25);
}

TEST_F(HistoryFile, ADamagedHistoryIsToldAndStartedAnew) {
    folder.write("Bob.rfh", Bytes(100, 0x41));
    // A damaged file is reported as a Read failure naming Bob.rfh, yet the append still goes ahead
    // and leaves a history holding only the new session.
    const FileResult result = appendSession(fs, "Bob.rft", session(9));
    EXPECT_EQ(result.failed, FileStep::Read);
    EXPECT_EQ(result.file, "Bob.rfh");
    EXPECT_EQ(result.error, make_error_code(Damage::Header));
    EXPECT_EQ(read(), sessions(9, 9));
}

TEST_F(HistoryFile, AHistoryThatCannotBeReadIsLeftAlone) {
    const TemporaryFolder outside(TemporaryFolder::Enter::No);
    outside.write("target", encodeHistory(sessions(1, 2)));
    std::filesystem::create_symlink(std::filesystem::path(outside.path()) / "target", "Bob.rfh");
    PlayerHistory history;
    // A link is refused rather than followed, and the append neither replaces the link nor touches
    // its target.
    EXPECT_EQ(readHistory(fs, "Bob.rft", history).error, make_error_code(FileError::Link));
    EXPECT_TRUE(history.sessions.empty());
    const FileResult result = appendSession(fs, "Bob.rft", session(3));
    EXPECT_EQ(result.failed, FileStep::Read);
    EXPECT_EQ(result.error, make_error_code(FileError::Link));
    EXPECT_TRUE(std::filesystem::is_symlink("Bob.rfh"));
    EXPECT_EQ(outside.bytes("target"), encodeHistory(sessions(1, 2)));

    std::filesystem::remove("Bob.rfh");
    ASSERT_EQ(::mkfifo("Bob.rfh", 0600), 0);
    EXPECT_EQ(appendSession(fs, "Bob.rft", session(3)).error,
              make_error_code(FileError::NotRegular));

    std::filesystem::remove("Bob.rfh");
    folder.write("Bob.rfh", encodeHistory(sessions(1, 2)));
    // Unlike damage, a read that fails outright stops the append, so the good history on disk is
    // kept.
    fs.fail(FailingFileSystem::Op::Read, "Bob.rfh", std::errc::io_error);
    EXPECT_EQ(appendSession(fs, "Bob.rft", session(3)).failed, FileStep::Read);
    fs.clear();
    EXPECT_EQ(read(), sessions(1, 2)) << "an unreadable history is not started anew";
}

TEST_F(HistoryFile, AFailedWriteKeepsTheOldHistory) {
    folder.write("Bob.rfh", encodeHistory(sessions(1, 2)));
    for (const auto op : {FailingFileSystem::Op::Write, FailingFileSystem::Op::Rename}) {
        fs.fail(op, "Bob.rfh");
        const FileResult result = appendSession(fs, "Bob.rft", session(3));
        // Failures are cleared before read() so that the check itself reads normally.
        fs.clear();
        EXPECT_EQ(result.failed,
                  op == FailingFileSystem::Op::Write ? FileStep::Write : FileStep::Replace);
        EXPECT_EQ(result.file, "Bob.rfh");
        EXPECT_EQ(read(), sessions(1, 2));
        EXPECT_EQ(folder.files(), std::vector<std::string>{"Bob.rfh"});
    }
}

TEST_F(HistoryFile, ItGoesWithThePlayer) {
    folder.write("Bob.rft", Bytes(20, 1));
    folder.write("Bob.rfh", encodeHistory(sessions(1, 2)));
    folder.write("Ann.rfh", encodeHistory(sessions(1, 2)));
    // Only Bob's history goes: his player file and Ann's history stay, and a history already gone
    // still counts as success.
    EXPECT_TRUE(removeHistory(fs, "Bob.rft").ok());
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Ann.rfh", "Bob.rft"}));
    EXPECT_TRUE(removeHistory(fs, "Bob.rft").ok()) << "none left to delete";
    fs.fail(FailingFileSystem::Op::Remove, "Ann.rfh");
    const FileResult result = removeHistory(fs, "Ann.rft");
    EXPECT_EQ(result.failed, FileStep::Remove);
    EXPECT_EQ(result.file, "Ann.rfh");
}

// Two games that share a folder they cannot lock: sessions may be lost to each
// other's replaces, but the history is always one of them, whole.
TEST_F(HistoryFile, TwoWritersAtOnceNeverLeaveAMix) {
    constexpr int kEach = 40;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        // Two processes append 40 sessions each at once; writer 1's banks are 1001 to 1040 and
        // writer 0's are 1 to 40.
        children[w] = ::fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            DiskFileSystem disk;
            // The child leaves by _exit, so no fixture destructor or test-framework exit handler
            // runs in it.
            for (int n = 1; n <= kEach; ++n) {
                (void)appendSession(disk, "Bob.rft", session(w * 1000 + n));
            }
            ::_exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
    }
    const PlayerHistory history = read();
    // Lost updates may drop sessions, but at least one must remain and never more than the 80
    // written.
    EXPECT_GE(history.sessions.size(), 1U);
    EXPECT_LE(history.sessions.size(), static_cast<std::size_t>(2 * kEach));
    // Each writer's sessions stay in the order it wrote them.
    std::int32_t last[2] = {0, 0};
    for (const SessionEnd& s : history.sessions) {
        // Banks tell the writers apart, and each writer's banks rise, so any reordering within one
        // writer shows as a bank not greater than the last.
        const int w = s.bank >= 1000 ? 1 : 0;
        EXPECT_GT(s.bank, last[w]);
        last[w] = s.bank;
    }
    EXPECT_EQ(folder.files(), std::vector<std::string>{"Bob.rfh"}) << "no temporary file left";
}

} // namespace
} // namespace ruftaslot::files
