// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/records.h"

#include "engine/game_state.h"
#include "support/child_process.h"
#include "support/failing_file_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace ruftaslot::files {
namespace {

using engine::GameState;
using testing::FailingFileSystem;
using testing::TemporaryFolder;
using Op = FailingFileSystem::Op;

// A record of n zero bytes, which is what a default GameState encodes to: 20 bytes for a player,
// 75 for the machine.
Bytes zeros(std::size_t n) { return Bytes(n, 0); }

// A machine with every field set to something recognisable.
GameState busyMachine() {
    // Values are chosen so byte order and sign show in the encoding: ReelStop4 0x0102 must come
    // out as 02 01, and ReelStop3 -1 as FF FF.
    GameState s;
    s.ReelStop1 = 1;
    s.ReelStop2 = 37;
    s.ReelStop3 = -1;
    s.ReelStop4 = 0x0102;
    s.CycleBets = 9001;
    s.CyclePaid = -2;
    // Three letters padded with twelve spaces fill all 15 name bytes, so no padding by the encoder
    // is involved.
    s.BestName = "ABC            ";
    s.BestScore = 300;
    // Quota slots hold 1 to 20, so a slot written at the wrong offset shows; slot 19 is then set
    // to -1 to check a negative 16-bit value.
    for (std::size_t i = 0; i < s.Quota.size(); ++i) {
        s.Quota[i] = static_cast<std::int16_t>(i + 1);
    }
    s.Quota[19] = -1;
    return s;
}

// Each row builds a fresh state through its factory, encodes it with the machine or player encoder
// as the row says, and must match the expected bytes in full, so both the length and every offset
// are checked.
TEST(Records, EncodeByteExact) {
    const struct {
        const char* row;
        std::function<GameState()> state;
        bool machine;
        Bytes expected;
    } kCases[] = {
        {"new player is 20 zero bytes", [] { return GameState{}; }, false, zeros(20)},
        {"player fields little-endian, flags FF FF / 00 00",
         [] {
             // The player record is five fields in 20 bytes: SavedBank, TotalBets, TotalWins and
             // SavedLoan take four bytes each at offsets 0, 4, 8 and 12, then LoanActive and
             // TaxPending take two each at 16 and 18.
             GameState s;
             s.SavedBank = 300;
             s.TotalBets = -1;
             s.TotalWins = 0x01020304;
             s.SavedLoan = 150;
             // The flags use two bytes each: kTrue is stored as FF FF and kFalse as 00 00.
             s.LoanActive = engine::kTrue;
             s.TaxPending = engine::kFalse;
             return s;
         },
         false,
         {0x2C, 0x01, 0,    0, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03,
          0x02, 0x01, 0x96, 0, 0,    0,    0xFF, 0xFF, 0,    0}},
        {"fresh machine: BestName of 15 zero bytes", [] { return GameState{}; }, true, zeros(75)},
        {"busy machine: BestScore at offset 31, Quota(19) at 73", busyMachine, true,
         [] {
             // The first 16 bytes are the four 16-bit stops, then CycleBets 9001 = 0x2329 as 29 23
             // 00 00 and CyclePaid -2 as FE FF FF FF.
             Bytes b = {1,    0,    37, 0, 0xFF, 0xFF, 0x02, 0x01,
                        0x29, 0x23, 0,  0, 0xFE, 0xFF, 0xFF, 0xFF};
             // BestName is copied byte for byte into offsets 16 to 30.
             for (char c : std::string("ABC            ")) {
                 b.push_back(static_cast<std::uint8_t>(c));
             }
             // BestScore 300 = 0x012C takes offsets 31 to 34.
             for (std::uint8_t x : {0x2C, 0x01, 0x00, 0x00}) {
                 b.push_back(x);
             }
             // Quota slots 0 to 18 hold 1 to 19, low byte first, from offset 35; slot 19 at 73 is
             // the -1 added next, giving 75 bytes in all.
             for (int i = 1; i <= 19; ++i) {
                 b.push_back(static_cast<std::uint8_t>(i));
                 b.push_back(0);
             }
             b.push_back(0xFF);
             b.push_back(0xFF);
             return b;
         }()},
    };
    for (const auto& c : kCases) {
        const GameState state = c.state();
        const Bytes bytes = c.machine ? encodeMachine(state) : encodePlayer(state);
        EXPECT_EQ(bytes, c.expected) << c.row;
    }
}

TEST(Records, DecodeGivesBackWhatWasEncoded) {
    GameState player;
    player.SavedBank = -7;
    player.TotalBets = 2147483647;
    // The most negative 32-bit value is written as a difference so that each literal fits in an
    // int.
    player.TotalWins = -2147483647 - 1;
    player.SavedLoan = 200;
    player.LoanActive = engine::kTrue;
    player.TaxPending = engine::kTrue;
    GameState read;
    // Comparing re-encoded bytes checks every field of the record, not only those the expectations
    // below name.
    decodePlayer(encodePlayer(player), read);
    EXPECT_EQ(encodePlayer(read), encodePlayer(player));
    EXPECT_EQ(read.TotalWins, player.TotalWins);
    EXPECT_EQ(read.LoanActive, engine::kTrue);

    const GameState machine = busyMachine();
    // The same `read` object is reused; the machine checks below compare only machine fields and
    // the machine encoding.
    decodeMachine(encodeMachine(machine), read);
    EXPECT_EQ(read.ReelStop3, -1);
    EXPECT_EQ(read.BestName, machine.BestName);
    EXPECT_EQ(read.Quota, machine.Quota);
    EXPECT_EQ(encodeMachine(read), encodeMachine(machine));
}

TEST(Records, ShortAndLongRecordsReadZerosForWhatIsMissing) {
    GameState s = busyMachine();
    // Bytes 05 00 give ReelStop1 5; 0x28 lacks its high byte, which is read as 0. Every field past
    // the third byte comes out 0 rather than keeping its busyMachine value.
    decodeMachine({5, 0, 0x28}, s); // a stop of 40 is read as stored
    EXPECT_EQ(s.ReelStop1, 5);
    EXPECT_EQ(s.ReelStop2, 40);
    EXPECT_EQ(s.CycleBets, 0);
    EXPECT_EQ(s.BestName, std::string(15, '\0'));
    EXPECT_EQ(s.Quota, (std::array<std::int16_t, 20>{}));

    // A 20-byte player record with three more bytes after it: decoding uses only the first 20.
    Bytes longer = encodePlayer([] {
        GameState p;
        p.SavedBank = 12;
        return p;
    }());
    longer.insert(longer.end(), {0xAA, 0xBB, 0xCC});
    decodePlayer(longer, s);
    EXPECT_EQ(s.SavedBank, 12);
    // TaxPending comes from bytes 18 and 19, which are zero, so the trailing AA BB CC are not read
    // into it.
    EXPECT_EQ(s.TaxPending, 0);
}

class RecordFiles : public ::testing::Test {
protected:
    TemporaryFolder folder;
    FailingFileSystem fs;
    GameState state;
    // The player file is named by the state; in these tests the machine file is always Reel.rfm,
    // which no field of the state names.
    void SetUp() override { state.PlayerFile = "Bob.rft"; }
};

TEST_F(RecordFiles, MissingFilesReadAsZerosAndAreCreatedEmpty) {
    state.SavedBank = 99;
    state.ReelStop1 = 9;
    // Neither file exists yet: both reads still succeed, load zeros over the set values and leave
    // behind empty files.
    EXPECT_TRUE(readPlayer(fs, state).ok());
    EXPECT_TRUE(readMachine(fs, state).ok());
    EXPECT_EQ(state.SavedBank, 0);
    EXPECT_EQ(state.ReelStop1, 0);
    EXPECT_EQ(state.BestName, std::string(15, '\0'));
    EXPECT_TRUE(folder.exists("Bob.rft"));
    EXPECT_TRUE(folder.bytes("Bob.rft").empty());
    EXPECT_TRUE(folder.bytes("Reel.rfm").empty());

    // Read again, still empty: the same zeros.
    state.SavedBank = 99;
    // An empty file reads as a record of all zeros, the same as a missing one.
    EXPECT_TRUE(readPlayer(fs, state).ok());
    EXPECT_EQ(state.SavedBank, 0);
}

TEST_F(RecordFiles, WritesPutTheRecordInPlaceAndKeepWhatFollowsIt) {
    // With 26 bytes of 0x11 the record is the first 20; SavedBank reads as four 0x11 bytes,
    // 0x11111111.
    folder.write("Bob.rft", Bytes(26, 0x11)); // longer than a record
    EXPECT_TRUE(readPlayer(fs, state).ok());
    EXPECT_EQ(state.SavedBank, 0x11111111);
    state.SavedBank = 250;
    ASSERT_TRUE(writePlayer(fs, state).ok());
    Bytes expected = encodePlayer(state);
    // The write replaces only the first 20 bytes; the 6 bytes past the record must survive.
    expected.insert(expected.end(), 6, 0x11);
    EXPECT_EQ(folder.bytes("Bob.rft"), expected);

    const GameState machine = busyMachine();
    ASSERT_TRUE(writeMachine(fs, machine).ok());
    EXPECT_EQ(folder.bytes("Reel.rfm"), encodeMachine(machine));

    // writeNewPlayer zeroes the player fields in the state as well as in the file, and still keeps
    // the 6 trailing bytes.
    ASSERT_TRUE(writeNewPlayer(fs, state).ok());
    EXPECT_EQ(state.SavedBank, 0);
    expected = zeros(20);
    expected.insert(expected.end(), 6, 0x11);
    EXPECT_EQ(folder.bytes("Bob.rft"), expected);
    // Only the two record files are present, so no temporary file is left behind by any of the
    // saves.
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Bob.rft", "Reel.rfm"}));
}

// Each row makes one file-system operation fail on one file and runs one call; the result must
// name the failed step and file, and both files must keep their old bytes with no extra file left.
TEST_F(RecordFiles, FailuresNameTheFileAndLoseNothing) {
    // Non-zero old bytes, so a record of zeros written by mistake would show.
    const Bytes oldPlayer = Bytes(20, 0x22);
    const Bytes oldMachine = encodeMachine(busyMachine());
    const struct {
        const char* row;
        Op op;
        std::function<FileResult(FileSystem&, GameState&)> run;
        FileStep step;
        const char* file;
    } kCases[] = {
        {"player write", Op::Write, [](FileSystem& f, GameState& s) { return writePlayer(f, s); },
         FileStep::Write, "Bob.rft"},
        {"player replace", Op::Rename,
         [](FileSystem& f, GameState& s) { return writePlayer(f, s); }, FileStep::Replace,
         "Bob.rft"},
        {"new player write", Op::Write,
         [](FileSystem& f, GameState& s) { return writeNewPlayer(f, s); }, FileStep::Write,
         "Bob.rft"},
        {"machine write", Op::Write, [](FileSystem& f, GameState& s) { return writeMachine(f, s); },
         FileStep::Write, "Reel.rfm"},
        {"machine replace", Op::Rename,
         [](FileSystem& f, GameState& s) { return writeMachine(f, s); }, FileStep::Replace,
         "Reel.rfm"},
        {"player read", Op::Read, [](FileSystem& f, GameState& s) { return readPlayer(f, s); },
         FileStep::Read, "Bob.rft"},
        {"machine read", Op::Read, [](FileSystem& f, GameState& s) { return readMachine(f, s); },
         FileStep::Read, "Reel.rfm"},
        {"delete", Op::Remove, [](FileSystem& f, GameState&) { return removeFile(f, "Bob.rft"); },
         FileStep::Remove, "Bob.rft"},
    };
    for (const auto& c : kCases) {
        // Both files are rewritten for every row, so a row cannot pass on what an earlier row
        // left.
        folder.write("Bob.rft", oldPlayer);
        folder.write("Reel.rfm", oldMachine);
        // Each row starts from fs.clear() and then sets only its own failure.
        fs.clear();
        fs.fail(c.op, c.file);
        // A fresh state with non-zero values, so a failed read that still decoded would change
        // them.
        GameState s;
        s.PlayerFile = "Bob.rft";
        s.SavedBank = 77;
        s.ReelStop1 = 7;
        const FileResult result = c.run(fs, s);
        EXPECT_EQ(result.failed, c.step) << c.row;
        EXPECT_EQ(result.file, c.file) << c.row;
        EXPECT_NE(result.describe().find(c.file), std::string::npos) << c.row;
        EXPECT_EQ(folder.bytes("Bob.rft"), oldPlayer) << c.row;
        EXPECT_EQ(folder.bytes("Reel.rfm"), oldMachine) << c.row;
        EXPECT_EQ(folder.files(), (std::vector<std::string>{"Bob.rft", "Reel.rfm"})) << c.row;
        // Only failed reads must leave the state as it was; a failed write may already have
        // changed it.
        if (c.step == FileStep::Read) {
            EXPECT_EQ(s.SavedBank, 77) << c.row << ": a failed read changes nothing";
            EXPECT_EQ(s.ReelStop1, 7) << c.row;
        }
    }
}

TEST_F(RecordFiles, MissingFileThatCannotBeCreatedStillReadsZeros) {
    // With the folder read-only the missing file cannot be made; the read reports the Create step,
    // yet the state is still zeroed and no file appears.
    fs.makeFolderReadOnly();
    state.SavedBank = 5;
    const FileResult result = readPlayer(fs, state);
    EXPECT_EQ(result.failed, FileStep::Create);
    EXPECT_EQ(state.SavedBank, 0);
    EXPECT_TRUE(folder.files().empty());
}

TEST_F(RecordFiles, ASaveLeavesAnotherCopysTemporaryFileAloneUntilTheFolderIsHeld) {
    // Another copy, sharing a folder that cannot be locked, is half-way through a save.
    const std::string theirs = "Bob.rft.~tmp.AbCdEf";
    // The name is this record's name, then .~tmp. and six characters, the shape of a save's
    // temporary file; a save without removeLeftovers having run must leave it as it is.
    folder.write(theirs, Bytes(20, 5));
    state.SavedBank = 1;
    EXPECT_TRUE(writePlayer(fs, state).ok());
    EXPECT_EQ(folder.bytes(theirs), Bytes(20, 5));

    // Once this program holds the folder, what a save of its own file left is cleared.
    fs.removeLeftovers();
    // The same file again after removeLeftovers has run; this time the save removes it.
    folder.write(theirs, Bytes(20, 5));
    EXPECT_TRUE(writePlayer(fs, state).ok());
    EXPECT_FALSE(folder.exists(theirs));
}

// Root saving in a player's folder (sudo) must not leave the player locked out.
TEST_F(RecordFiles, ASaveKeepsTheOldFilesOwnerGroupAndMode) {
    // Without root, chown to another user fails, so the test is skipped.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    constexpr uid_t kOwner = 12345;
    constexpr gid_t kGroup = 23456;
    const struct {
        const char* file;
        mode_t mode;
    } kCases[] = {
        {"Bob.rft", 0640},
        {"Reel.rfm", 0604},
        // A change of owner clears these two bits; they come back with the mode.
        {"Bob.rft", 06750},
    };
    for (const auto& c : kCases) {
        // 75 bytes of 3 match neither record's encoding of this state, so a save must change them.
        folder.write(c.file, Bytes(75, 3));
        ASSERT_EQ(::chown(c.file, kOwner, kGroup), 0);
        ASSERT_EQ(::chmod(c.file, c.mode), 0);
        state.SavedBank = 8;
        const bool player = c.file == std::string("Bob.rft");
        ASSERT_TRUE((player ? writePlayer(fs, state) : writeMachine(fs, state)).ok()) << c.file;
        struct stat info {};
        ASSERT_EQ(::stat(c.file, &info), 0);
        EXPECT_EQ(info.st_uid, kOwner) << c.file;
        EXPECT_EQ(info.st_gid, kGroup) << c.file;
        // Masking with 07777 drops the file-type bits and keeps the permission, set-id and sticky
        // bits.
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.file << " " << std::oct << c.mode;
        EXPECT_NE(folder.bytes(c.file), Bytes(75, 3)) << c.file << ": saved";
    }
    // No temporary file from any of the three saves is left.
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Bob.rft", "Reel.rfm"}));
}

TEST_F(RecordFiles, AnOrdinaryUserSavesOverAFileItMayNotGiveAwayAsItsOwn) {
    folder.write("Bob.rft", Bytes(20, 3));
    ::chmod("Bob.rft", 0666);
    testing::handToNobody(folder.path());
    // Neither owner nor group can be kept by nobody, who belongs to neither.
    ::chown("Bob.rft", 12345, 23456);
    // The save runs in a child process, and its result comes back as text: "saved" or the
    // failure's description.
    const testing::ChildRun run = testing::runInChild(
        [this](std::string& out) {
            state.SavedBank = 9;
            const FileResult result = writePlayer(fs, state);
            out = result.ok() ? "saved" : result.describe();
        },
        true);
    // The test is skipped unless the child ran as another user, so the checks below hold only
    // under root.
    if (!run.unprivileged || ::geteuid() != 0) {
        GTEST_SKIP() << "this test needs to run as root and become the user nobody";
    }
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.output, "saved");
    // SavedBank 9 is stored little-endian, so the first byte is 9.
    EXPECT_EQ(folder.bytes("Bob.rft")[0], 9);
    struct stat info {};
    ASSERT_EQ(::stat("Bob.rft", &info), 0);
    // The owner could not be kept, so the saved file belongs to nobody, yet the save succeeded and
    // kept the 0666 mode.
    EXPECT_EQ(info.st_uid, testing::kNobody);
    EXPECT_EQ(info.st_mode & 07777, 0666U);
    EXPECT_EQ(folder.files(), std::vector<std::string>{"Bob.rft"});
}

TEST_F(RecordFiles, DescribeSaysWhatFailed) {
    const FileResult result{FileStep::Write, "Bob.rft",
                            std::make_error_code(std::errc::no_space_on_device)};
    // The text names the step, the file and the system's message for the error code.
    EXPECT_EQ(result.describe(),
              "The file Bob.rft could not be written (No space left on device).");
}

} // namespace
} // namespace ruftaslot::files
