// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folder as an attacker or an accident leaves it: links, FIFOs and
// folders where records should be, files the player may not write, names that
// differ from what Play opens, and what a crash left behind. Played through the
// handlers on the real disk.
#include "support/game_fixture.h"

#include "files/records.h"
#include "support/child_process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utility>

namespace ruftaslot::testing {
namespace {

namespace fs = std::filesystem;
using wagering::Answer;
using Bytes = std::vector<std::uint8_t>;

// The boxes a child process showed, one a line: title, a tab, then the text.
std::string boxes(const ScriptedDialogs& dialogs) {
    // Each box ends in a newline, so a check can find the first box with rfind at position 0 and
    // any later box with find.
    std::string text;
    for (const auto& box : dialogs.shown()) {
        text += box.title + "\t" + box.text + "\n";
    }
    return text;
}

fs::file_type typeOf(const fs::path& path) {
    std::error_code error;
    // symlink_status reports a link as a link rather than as its target. The error_code overload
    // returns a status instead of throwing.
    return fs::symlink_status(path, error).type();
}

unsigned modeOf(const fs::path& path) {
    struct stat info {};
    // lstat does not follow links. The 07777 mask keeps the permission bits and drops the file
    // type. A failed lstat gives 0.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777U : 0U;
}

using HostileFiles = GameFixture;

TEST_F(HostileFiles, SavesNeverWriteThroughALinkAtATemporaryName) {
    // A folder beside the program's, where a link may point.
    const TemporaryFolder outside(TemporaryFolder::Enter::No);
    // Links where the old fixed temporary names were, and where a guess might put one.
    for (const char* name : {"Bob.rft.~tmp", "Reel.rfm.~tmp", "Bob.rft.~tmp.AAAAAA"}) {
        // Each link points at a name that does not exist outside, so any write through a link
        // would create a file there.
        fs::create_symlink(fs::path(outside.path()) / (std::string(name) + ".stolen"),
                           fs::path(folder.path()) / name);
    }
    playAs("Bob");
    state.Bank = 77;
    // Exiting saves both the player record and the machine record.
    exitGame();
    EXPECT_TRUE(outside.files().empty()) << "a record was written outside the folder";
    for (const char* record : {"Bob.rft", "Reel.rfm"}) {
        // Both records must be regular files after the save, not links.
        EXPECT_EQ(typeOf(fs::path(folder.path()) / record), fs::file_type::regular) << record;
    }
    engine::GameState saved;
    files::decodePlayer(folder.bytes("Bob.rft"), saved);
    EXPECT_EQ(saved.SavedBank, 77);
    // A saved machine record is 75 bytes long.
    EXPECT_EQ(folder.bytes("Reel.rfm").size(), 75U);
    const auto shown = titles();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "File error"), 0);
}

TEST_F(HostileFiles, ASavedFileKeepsItsPermissionBits) {
    // 0600, 0640 and 0604 are each tried in turn. Both records are rewritten and set to that mode
    // before each play.
    for (const unsigned mode : {0600U, 0640U, 0604U}) {
        folder.write("Bob.rft", Bytes(20, 0));
        folder.write("Reel.rfm", Bytes(75, 0));
        for (const char* record : {"Bob.rft", "Reel.rfm"}) {
            ::chmod((fs::path(folder.path()) / record).c_str(), mode);
        }
        play("Bob.rft");
        state.Bank = 5;
        dialogs.answer(Answer::Yes);
        // Yes to New Game saves the records. The first byte of Bob.rft becoming 5 shows that the
        // file was really rewritten under the checked mode.
        machine.mnunew->trigger();
        for (const char* record : {"Bob.rft", "Reel.rfm"}) {
            EXPECT_EQ(modeOf(fs::path(folder.path()) / record), mode)
                << record << " " << std::oct << mode;
        }
        EXPECT_EQ(folder.bytes("Bob.rft")[0], 5);
    }
}

// Run as an ordinary user: root may write any file.
TEST_F(HostileFiles, AFileThePlayerMayNotWriteIsReportedAndLeftAsItIs) {
    Bytes record(20, 0);
    // A first byte of 40 makes this record differ from the zero record that would result if the
    // save went through.
    record[0] = 40;
    folder.write("Bob.rft", record);
    ::chmod((fs::path(folder.path()) / "Bob.rft").c_str(), 0444);
    // The folder is handed to nobody before the child process gives up root.
    handToNobody(folder.path());
    // The lambda runs in a child process. Its out string comes back as run.output, and true asks
    // for an unprivileged run.
    const ChildRun run = runInChild(
        [this](std::string& out) {
            playAs("Bob");
            state.Bank = 500;
            // The clear leaves only the boxes from exiting in the output.
            dialogs.clear();
            exitGame();
            out = boxes(dialogs);
        },
        true);
    if (!run.unprivileged) {
        GTEST_SKIP() << "this machine does not let a test become the user nobody";
    }
    ASSERT_TRUE(run.finished);
    // "Call it a day!" comes first, and the write error follows it.
    EXPECT_EQ(run.output.rfind("Call it a day!\t", 0), 0U) << run.output;
    EXPECT_NE(run.output.find("File error\tThe file Bob.rft could not be written"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(folder.bytes("Bob.rft"), record);
    EXPECT_EQ(modeOf(fs::path(folder.path()) / "Bob.rft"), 0444U);
    EXPECT_EQ(folder.bytes("Reel.rfm").size(), 75U) << "the machine file is still saved";
    // Bob.rfh appears next to the two records, and nothing else is in the folder.
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Bob.rfh", "Bob.rft", "Reel.rfm"}));
}

TEST_F(HostileFiles, StartUpRemovesOnlyItsOwnLeftovers) {
    const fs::path here = folder.path();
    // Only names of the form record plus ".~tmp." and six letters or digits, and the bare ".~tmp"
    // names, are removed at start.
    for (const char* leftover :
         {"Bob.rft.~tmp.a1B2c3", "Reel.rfm.~tmp.ZZZZZZ", "Bob.rft.~tmp", "Reel.rfm.~tmp"}) {
        folder.write(leftover, Bytes(20, 1));
    }
    // Kept names have a suffix that is too short, too long or missing its dot, or a non-record
    // extension. A folder and a link keep their names even when the name matches.
    const std::vector<std::string> kept = {"Bob.rft",
                                           "Bob.rft.~tmp.abc",
                                           "Bob.rft.~tmp.abcdefg",
                                           "Bob.rft.~tmpXabcdef",
                                           "Dir.rft.~tmp.qwerty",
                                           "Link.rft.~tmp.qwerty",
                                           "notes.txt.~tmp.abcdef",
                                           "Reel.rfm"};
    for (const std::string& name : kept) {
        if (name == "Dir.rft.~tmp.qwerty") {
            fs::create_directory(here / name);
        } else if (name == "Link.rft.~tmp.qwerty") {
            fs::create_symlink("Bob.rft", here / name);
        } else {
            folder.write(name, Bytes(20, 2));
        }
    }
    // Start runs the cleanup before any other step of the test.
    game.start();
    auto sorted = kept;
    // The folder listing is compared with a sorted copy of the kept names.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(folder.files(), sorted);
    // Bob.rft keeps its bytes, so the link that points at it was not followed into a write.
    EXPECT_EQ(folder.bytes("Bob.rft"), Bytes(20, 2));
}

TEST_F(HostileFiles, PlayOpensOnlyRegularFilesOfTheFolder) {
    // A folder beside the program's, where a link may point.
    const TemporaryFolder outside(TemporaryFolder::Enter::No);
    const fs::path here = folder.path();
    // 75 bytes of 9 sit outside the folder, for a link to point at.
    const Bytes elsewhere(75, 9);
    {
        // Closing the stream at the end of the block writes the bytes before any child process
        // reads the folder.
        std::ofstream out(fs::path(outside.path()) / "elsewhere.rfm", std::ios::binary);
        out.write(reinterpret_cast<const char*>(elsewhere.data()),
                  static_cast<std::streamsize>(elsewhere.size()));
    }
    const struct {
        const char* row;
        const char* file;
        std::function<void()> make;
    } kCases[] = {
        {"machine file a FIFO", "Reel.rfm", [&] { ::mkfifo((here / "Reel.rfm").c_str(), 0644); }},
        {"machine file a dangling link", "Reel.rfm",
         [&] {
             // The link's target does not exist. If Play created it, it would appear in the
             // outside folder.
             fs::create_symlink(fs::path(outside.path()) / "made-by-play.rfm", here / "Reel.rfm");
         }},
        {"machine file a link to a file", "Reel.rfm",
         [&] {
             fs::create_symlink(fs::path(outside.path()) / "elsewhere.rfm", here / "Reel.rfm");
         }},
        {"machine file a folder", "Reel.rfm", [&] { fs::create_directory(here / "Reel.rfm"); }},
        {"player file made a FIFO once listed", "Bob.rft",
         [&] {
             // The player cases only take effect when make runs after the list was read.
             fs::remove(here / "Bob.rft");
             ::mkfifo((here / "Bob.rft").c_str(), 0644);
         }},
        {"player file made a link once listed", "Bob.rft",
         [&] {
             fs::remove(here / "Bob.rft");
             fs::create_symlink(fs::path(outside.path()) / "made-by-play.rft", here / "Bob.rft");
         }},
    };
    for (const auto& c : kCases) {
        for (const char* name : {"Bob.rft", "Reel.rfm"}) {
            // remove_all also clears a folder or FIFO left by the previous case.
            fs::remove_all(here / name);
        }
        folder.write("Bob.rft", Bytes(20, 0));
        // Machine cases run make before start, while player cases run it inside the child process
        // after Bob is selected.
        const bool playerCase = std::string(c.file) == "Bob.rft";
        if (!playerCase) {
            c.make();
        }
        // A child, so that a Play that hangs on a FIFO is ended.
        const ChildRun run = runInChild(
            [&](std::string& out) {
                startAndAccept();
                select("Bob.rft");
                if (playerCase) {
                    c.make();
                }
                dialogs.clear();
                greeting.Command6->click();
                out = boxes(dialogs) + (machine.loaded() ? "machine window open" : "");
            },
            false, kHangMs);
        ASSERT_TRUE(run.finished) << c.row << ": Play hung";
        // The first box must begin "File error" and must name the file. The reason follows after
        // "(it is ".
        EXPECT_EQ(run.output.rfind(std::string("File error\tThe file ") + c.file +
                                       " could not be read (it is ",
                                   0),
                  0U)
            << c.row << ": " << run.output;
        EXPECT_EQ(run.output.find("machine window open"), std::string::npos) << c.row;
        // Only the prepared file may exist outside, so nothing was created through a dangling
        // link.
        EXPECT_EQ(outside.files(), std::vector<std::string>{"elsewhere.rfm"}) << c.row;
    }
    std::ifstream in(fs::path(outside.path()) / "elsewhere.rfm", std::ios::binary);
    // The linked file's bytes are unchanged after all the cases.
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), elsewhere);
}

TEST_F(HostileFiles, TheRosterListsExactlyWhatPlayCanOpen) {
    const fs::path here = folder.path();
    const std::vector<std::pair<std::string, std::uint8_t>> playable = {
        {" Eve.rft", 1}, {"Ann.rft", 2}, {"Fifteen_chars_X.rft", 3}, {"\xC3\xA9t\xC3\xA9.rft", 4}};
    for (const auto& [name, bank] : playable) {
        folder.write(name, Bytes{bank, 0, 0, 0});
    }
    // These are refused: extensions in the wrong case, a 16-byte stem, a space before the dot, 13
    // bytes plus a three-byte character (16 bytes), an empty stem and a leftover temporary name.
    for (const char* name : {"carl.RFT", "Dan.Rft", "Sixteen_chars_XY.rft", "Bob .rft",
                             "aaaaaaaaaaaaa\xE2\x82\xAC.rft", ".rft", "Bob.rft.~tmp.abcdef"}) {
        folder.write(name, Bytes(20, 7));
    }
    // A link, a dangling link and a folder with the record extension must not be listed either.
    fs::create_symlink("Ann.rft", here / "Link.rft");
    fs::create_symlink("nowhere", here / "Gone.rft");
    fs::create_directory(here / "Dir.rft");

    startAndAccept();
    std::vector<std::string> expected;
    for (const auto& entry : playable) {
        expected.push_back(entry.first);
    }
    auto listed = greeting.File1->files();
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(listed, expected);
    for (const auto& [name, bank] : playable) {
        select(name);
        greeting.Command6->click();
        ASSERT_TRUE(machine.loaded()) << name;
        EXPECT_EQ(state.PlayerFile, name);
        EXPECT_EQ(state.Bank, bank) << name;
        // Yes to New Game returns to the greeting, and Command1 there brings the roster back for
        // the next name.
        dialogs.answer(Answer::Yes);
        machine.mnunew->trigger();
        greeting.Command1->click();
    }
    // Playing must not create a lower-case record beside "carl.RFT".
    EXPECT_FALSE(folder.exists("carl.rft")) << "no second, empty carl";
}

TEST_F(HostileFiles, NamesAreCutWithoutSplittingACharacter) {
    const struct {
        const char* typed;
        const char* file;
    } kCases[] = {
        {"aaaaaaaaaaaaaa\xC3\xA9", "aaaaaaaaaaaaaa.rft"},
        {"aaaaaaaaaaaaa\xE2\x82\xAC!", "aaaaaaaaaaaaa.rft"},
        {"aaaaaaaaaaaa\xE2\x82\xAC", "aaaaaaaaaaaa\xE2\x82\xAC.rft"},
    };
    startAndAccept();
    for (const auto& c : kCases) {
        addPlayer(c.typed);
        EXPECT_TRUE(folder.exists(c.file)) << c.typed;
    }
    // Three distinct files were listed, one per case.
    EXPECT_EQ(greeting.File1->files().size(), std::size(kCases));
    select("aaaaaaaaaaaa\xE2\x82\xAC.rft");
    greeting.Command6->click();
    // The 15-byte name plays under its full name, multi-byte character included.
    EXPECT_EQ(state.PlayerFile, "aaaaaaaaaaaa\xE2\x82\xAC.rft");
}

} // namespace
} // namespace ruftaslot::testing
