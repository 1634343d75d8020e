// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/best_scores.h"

#include "files/damage.h"
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruftaslot::files {
namespace {

using testing::FailingFileSystem;
using testing::TemporaryFolder;

// Seconds in a day, and a fixed base time in seconds that most entries are dated from.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kJan2024 = 1704067200;

// Ten scores, 1000 down to 100, a day apart.
BestScores fullTable() {
    BestScores table;
    for (int i = 0; i < 10; ++i) {
        // The dates rise with the index, so P1 holds the highest score and the earliest date.
        table.entries.push_back({"P" + std::to_string(i + 1), 1000 - 100 * i, kJan2024 + i * kDay});
    }
    return table;
}

// Lists only the scores, in table order, so whole tables can be compared as one vector.
std::vector<std::int32_t> scoresOf(const BestScores& table) {
    std::vector<std::int32_t> scores;
    for (const ScoreEntry& entry : table.entries) {
        scores.push_back(entry.score);
    }
    return scores;
}

TEST(BestScores, AnOfferTakesItsPlaceInOrder) {
    const BestScores two{{{"ANN", 500, kJan2024}, {"BOB", 300, kJan2024}}};
    const struct {
        const char* row;
        BestScores table;
        ScoreEntry entry;
        std::optional<int> place;
        std::vector<std::int32_t> scores;
    } kCases[] = {
        {"first score of an empty table", {}, {"ZOE", 7, kJan2024}, 1, {7}},
        {"between two", two, {"ZOE", 400, kJan2024}, 2, {500, 400, 300}},
        {"last of a table not full", two, {"ZOE", 1, kJan2024}, 3, {500, 300, 1}},
        {"a tie made later goes below", two, {"ZOE", 500, kJan2024 + 1}, 2, {500, 500, 300}},
        {"a tie made at the same second goes below",
         two,
         {"ZOE", 300, kJan2024},
         3,
         {500, 300, 300}},
        {"a tie dated earlier (a clock set back) goes above",
         two,
         {"ZOE", 300, kJan2024 - 1},
         2,
         {500, 300, 300}},
        {"equal to the tenth stays out of a full table",
         fullTable(),
         {"ZOE", 100, 0},
         {},
         scoresOf(fullTable())},
        {"one above the tenth takes its place",
         fullTable(),
         {"ZOE", 101, kJan2024},
         10,
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 101}},
        {"a new best pushes the tenth out",
         fullTable(),
         {"ZOE", 5000, kJan2024},
         1,
         {5000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {"no coins is no score", {}, {"ZOE", 0, kJan2024}, {}, {}},
        {"a debt is no score", {}, {"ZOE", -50, kJan2024}, {}, {}},
        {"no name", {}, {"", 50, kJan2024}, {}, {}},
        {"a name with a line break", {}, {"A\nB", 50, kJan2024}, {}, {}},
        {"a name that turns text around",
         {},
         {"A\xE2\x80\xAE"
          "B",
          50, kJan2024},
         {},
         {}},
        {"a name longer than the machine keeps", {}, {"ABCDEFGHIJKLMNOP", 50, kJan2024}, {}, {}},
    };
    for (const auto& c : kCases) {
        const OfferedScore offered = offerScore(c.table, c.entry);
        EXPECT_EQ(offered.place, c.place) << c.row;
        EXPECT_EQ(scoresOf(offered.table), c.scores) << c.row;
        // Places count from 1, so place 2 is entries[1].
        if (c.place) {
            EXPECT_EQ(offered.table.entries[static_cast<std::size_t>(*c.place - 1)].name, "ZOE")
                << c.row;
        }
    }
}

TEST(BestScores, AnOfferedDateOutsideAnyClocksIsTakenAsTheNearest) {
    // A date below 0 is raised to 0, and one past kLatestDate is lowered to kLatestDate.
    EXPECT_EQ(offerScore({}, {"ZOE", 5, -1}).table.entries.at(0).date, 0);
    EXPECT_EQ(offerScore({}, {"ZOE", 5, kLatestDate + 1}).table.entries.at(0).date, kLatestDate);
}

TEST(BestScores, AnEntryIsNamedAndScoredAsTheMachinesBestScore) {
    engine::GameState state;
    // With no player name the entry's name is empty.
    EXPECT_EQ(scoreEntry(state, 9).name, "") << "no player: 15 zero bytes";
    const struct {
        const char* row;
        std::string player;
        double bank;
        double loan;
        std::string name;
        std::int32_t score;
    } kCases[] = {
        {"upper case, less the loan", "bob", 250, 100, "BOB", 150},
        {"cut to 15 bytes, trailing blanks dropped", "a very long player name", 1, 0,
         "A VERY LONG PLA", 1},
        {"only ASCII is raised; UTF-8 stays whole", "zo\xC3\xAB", 1, 0, "ZO\xC3\xAB", 1},
        {"a half coin rounds to even", "x", 10.5, 0, "X", 10},
        {"and up from an odd one", "x", 11.5, 0, "X", 12},
        {"a debt", "x", 0, 200, "X", -200},
    };
    for (const auto& c : kCases) {
        state.PlayerName = c.player;
        state.Bank = c.bank;
        state.LoanOwed = c.loan;
        const ScoreEntry entry = scoreEntry(state, kJan2024);
        EXPECT_EQ(entry.name, c.name) << c.row;
        EXPECT_EQ(entry.score, c.score) << c.row;
        EXPECT_EQ(entry.date, kJan2024) << c.row;
    }
}

TEST(BestScores, EncodeIsByteExactAndDecodeGivesItBack) {
    // This date needs more than 32 bits, so it checks that all 8 date bytes are written.
    const BestScores table{{{"ANN", 0x01020304, 0x0305060708}, {"BOB", 1, 0}}};
    // The header is the four-byte mark, the version 1 as a little-endian 16-bit value, then the
    // entry count 2 the same way.
    Bytes expected = {'R', 'F', 'S', 'C', 1, 0, 2, 0};
    // Each name is padded with blanks to 15 bytes.
    for (const char c : std::string("ANN            ")) {
        expected.push_back(static_cast<std::uint8_t>(c));
    }
    // Score 0x01020304 as four little-endian bytes, then the date as eight; each entry is 15 + 4 +
    // 8 = 27 bytes.
    expected.insert(expected.end(), {4, 3, 2, 1, 8, 7, 6, 5, 3, 0, 0, 0});
    for (const char c : std::string("BOB            ")) {
        expected.push_back(static_cast<std::uint8_t>(c));
    }
    expected.insert(expected.end(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(encodeScores(table), expected);
    EXPECT_EQ(encodeScores({}), (Bytes{'R', 'F', 'S', 'C', 1, 0, 0, 0}));

    BestScores extreme = fullTable();
    // The first name fills exactly 15 bytes with a two-byte UTF-8 letter, alongside the largest
    // int32 score and the latest date.
    extreme.entries.front() = {"\xC3\x89MILE ZOLA BRA", 2147483647, kLatestDate};
    extreme.entries.back() = {"LAST", 100, kJan2024 + 9 * kDay};
    BestScores read;
    for (const BestScores& written : {BestScores{}, table, extreme}) {
        // decodeScores returns an error code, so false means the bytes decoded cleanly.
        EXPECT_FALSE(decodeScores(encodeScores(written), read));
        EXPECT_EQ(read, written);
    }
}

TEST(BestScores, ADamagedTableReadsAsEmpty) {
    const Bytes good = encodeScores(BestScores{{{"ANN", 500, kJan2024}, {"BOB", 300, kJan2024}}});
    // The second entry starts after the 8-byte header and one 27-byte entry, at byte 35.
    const std::size_t second = 8 + 27;
    const struct {
        const char* row;
        std::function<void(Bytes&)> damage;
        Damage expected;
    } kCases[] = {
        {"another mark", [](Bytes& b) { b[0] = 'X'; }, Damage::Header},
        {"a version to come", [](Bytes& b) { b[4] = 2; }, Damage::Header},
        {"no header", [](Bytes& b) { b.resize(7); }, Damage::Header},
        {"empty", [](Bytes& b) { b.clear(); }, Damage::Header},
        {"one byte short", [](Bytes& b) { b.pop_back(); }, Damage::Length},
        {"one byte long", [](Bytes& b) { b.push_back(0); }, Damage::Length},
        {"a count past its entries", [](Bytes& b) { b[6] = 3; }, Damage::Length},
        {"eleven scores", [](Bytes& b) { b[6] = 11; }, Damage::Count},
        {"a count of 65535", [](Bytes& b) { b[6] = b[7] = 0xFF; }, Damage::Count},
        {"a score of 0", [&](Bytes& b) { std::fill_n(b.begin() + second + 15, 4, 0); },
         Damage::Value},
        {"a date before 1970", [&](Bytes& b) { b[second + 26] = 0xFF; }, Damage::Value},
        {"a date past 9999", [&](Bytes& b) { b[second + 25] = 0x10; }, Damage::Value},
        {"a control character", [&](Bytes& b) { b[second + 1] = 0x07; }, Damage::Name},
        {"a zero byte", [&](Bytes& b) { b[second + 3] = 0; }, Damage::Name},
        {"a C1 control (U+0085)",
         [&](Bytes& b) {
             b[second] = 0xC2;
             b[second + 1] = 0x85;
         },
         Damage::Name},
        {"a right-to-left override (U+202E)",
         [&](Bytes& b) {
             b[second] = 0xE2;
             b[second + 1] = 0x80;
             b[second + 2] = 0xAE;
         },
         Damage::Name},
        {"a blank name", [&](Bytes& b) { std::fill_n(b.begin() + second, 15, ' '); }, Damage::Name},
        {"out of order", [&](Bytes& b) { b[second + 16] = 0x10; }, Damage::Order},
    };
    for (const auto& c : kCases) {
        Bytes bytes = good;
        c.damage(bytes);
        // The table starts filled, so the test shows that any damage leaves it empty and not
        // half-read.
        BestScores table{{{"OLD", 1, 1}}};
        EXPECT_EQ(decodeScores(bytes, table), make_error_code(c.expected)) << c.row;
        EXPECT_TRUE(table.entries.empty()) << c.row;
    }
}

// The real disk, counting what each read asks for.
class CountingFileSystem : public FailingFileSystem {
public:
    // Records the largest byte count asked for in any read, then reads the real file.
    std::error_code read(const std::string& file, std::size_t count,
                         std::vector<std::uint8_t>& bytes) override {
        largestRead = std::max(largestRead, count);
        return FailingFileSystem::read(file, count, bytes);
    }
    std::size_t largestRead = 0;
};

// kScoresFile is used as a relative name, and folder.bytes(kScoresFile) reads the same file back,
// so each test works inside its own temporary folder.
class ScoresFile : public ::testing::Test {
protected:
    TemporaryFolder folder;
    CountingFileSystem fs;
    const BestScores table{{{"ANN", 500, kJan2024}, {"BOB", 300, kJan2024}}};
};

TEST_F(ScoresFile, AMissingFileIsAnEmptyTableAndStaysMissing) {
    BestScores read = table;
    // A missing file is no error: the table is emptied and no file is created.
    EXPECT_TRUE(readScores(fs, read).ok());
    EXPECT_TRUE(read.entries.empty());
    EXPECT_TRUE(folder.files().empty());
}

TEST_F(ScoresFile, WhatIsWrittenIsReadBackAndAShorterTableLeavesNoTail) {
    // Writing the full table and then the shorter one checks that the file is replaced whole; its
    // bytes must equal the two-entry encoding, with no tail left from the first, and no other file
    // may remain.
    ASSERT_TRUE(writeScores(fs, fullTable()).ok());
    ASSERT_TRUE(writeScores(fs, table).ok());
    EXPECT_EQ(folder.bytes(kScoresFile), encodeScores(table));
    BestScores read;
    EXPECT_TRUE(readScores(fs, read).ok());
    EXPECT_EQ(read, table);
    EXPECT_EQ(folder.files(), std::vector<std::string>{kScoresFile});
}

TEST_F(ScoresFile, ADamagedFileIsReadAsEmptyAndNamedToThePlayer) {
    Bytes bytes = encodeScores(table);
    // Byte 8 is the first byte of the first name.
    bytes[8] = 0x1B; // an escape in a name
    folder.write(kScoresFile, bytes);
    BestScores read = table;
    const FileResult result = readScores(fs, read);
    EXPECT_EQ(result.failed, FileStep::Read);
    EXPECT_EQ(result.error, make_error_code(Damage::Name));
    EXPECT_TRUE(read.entries.empty());
    EXPECT_EQ(result.describe(), "The file Scores.rfs could not be read (damaged: it holds a name "
                                 "that cannot be shown; the game starts it anew).");
}

TEST_F(ScoresFile, AHugeSparseFileIsReadInBoundedMemory) {
    {
        // The file starts with a valid two-entry table and is then extended with ftruncate to 2³⁶
        // bytes, most of it holes.
        const int fd = ::open(kScoresFile, O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const Bytes header = encodeScores(table);
        ASSERT_EQ(::write(fd, header.data(), header.size()), static_cast<ssize_t>(header.size()));
        // 64 GiB, of which nearly nothing is on disk.
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 36), 0);
        ::close(fd);
    }
    BestScores read;
    const FileResult result = readScores(fs, read);
    EXPECT_EQ(result.error, make_error_code(Damage::Length));
    EXPECT_TRUE(read.entries.empty());
    // 8 + 10 × 27 + 1 = 279 bytes: the largest valid file plus one byte, which is enough to tell
    // that the file is too long without reading it all.
    EXPECT_EQ(fs.largestRead, 8U + 10 * 27 + 1) << "a whole table and one byte";
}

TEST_F(ScoresFile, LinksAndFifosAreNeitherReadNorWritten) {
    // The link target lies outside the working folder, so a read or write through the link would
    // reach a file this test can check.
    const TemporaryFolder outside(TemporaryFolder::Enter::No);
    const std::filesystem::path target = std::filesystem::path(outside.path()) / "target";
    outside.write("target", encodeScores(table));
    std::filesystem::create_symlink(target, kScoresFile);
    BestScores read;
    FileResult result = readScores(fs, read);
    EXPECT_EQ(result.error, make_error_code(FileError::Link));
    EXPECT_TRUE(read.entries.empty()) << "a table is never read through a link";
    result = writeScores(fs, fullTable());
    EXPECT_EQ(result.failed, FileStep::Write);
    EXPECT_EQ(result.error, make_error_code(FileError::Link));
    EXPECT_EQ(outside.bytes("target"), encodeScores(table)) << "nor written through one";
    EXPECT_TRUE(std::filesystem::is_symlink(kScoresFile));

    std::filesystem::remove(kScoresFile);
    // A FIFO in place of the file must be refused as not a regular file, both when reading and
    // when writing.
    ASSERT_EQ(::mkfifo(kScoresFile, 0600), 0);
    // Opened without waiting for a writer: a hang here fails the test by its timeout.
    result = readScores(fs, read);
    EXPECT_EQ(result.error, make_error_code(FileError::NotRegular));
    EXPECT_EQ(writeScores(fs, table).error, make_error_code(FileError::NotRegular));
    EXPECT_EQ(folder.files(), std::vector<std::string>{kScoresFile});
}

TEST_F(ScoresFile, AFailedWriteKeepsTheOldTable) {
    // Each pass first writes the two-entry table, then makes either the write or the rename fail,
    // so the old table must survive a failure at either step.
    for (const auto op : {FailingFileSystem::Op::Write, FailingFileSystem::Op::Rename}) {
        ASSERT_TRUE(writeScores(fs, table).ok());
        fs.fail(op, kScoresFile);
        const FileResult result = writeScores(fs, fullTable());
        fs.clear();
        // A failed write reports the Write step and a failed rename reports Replace; in both cases
        // the old bytes stay and no other file is left in the folder.
        EXPECT_EQ(result.failed,
                  op == FailingFileSystem::Op::Write ? FileStep::Write : FileStep::Replace);
        EXPECT_EQ(result.file, kScoresFile);
        EXPECT_EQ(folder.bytes(kScoresFile), encodeScores(table));
        EXPECT_EQ(folder.files(), std::vector<std::string>{kScoresFile});
    }
}

} // namespace
} // namespace ruftaslot::files
