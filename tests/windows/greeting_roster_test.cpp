// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

#include <QApplication>

#include "engine/outcome.h"
#include "files/records.h"

#include <filesystem>

namespace ruftaslot::testing {
namespace {

using wagering::Answer;
using wagering::Buttons;

using Greeting = GameFixture;

// The working directory is moved to the root before start. The later path check therefore shows
// that start itself enters the save folder, not that the fixture left the test there.
TEST_F(Greeting, StartsInTheProgramFolderWithTheNotice) {
    std::filesystem::current_path("/");
    // A 20-byte zero record is put in the save folder before start. It must then appear in File1
    // even though the program was started from the root.
    folder.write("Ann.rft", std::vector<std::uint8_t>(20, 0));
    game.start();
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder.path()));
    EXPECT_TRUE(greeting.isVisible());
    // At start only the greeting shows. The machine window has not been loaded yet.
    EXPECT_FALSE(machine.loaded());
    const std::string notice = text(greeting.Text1);
    // rfind with a start position of 0 can only match at the very beginning, so a result of 0
    // means the notice starts with the version line.
    EXPECT_EQ(notice.rfind("RuftaSlot v1.02\n", 0), 0U) << notice;
    // ASSERT stops the test on a short notice, so notice.back() below is never called on an empty
    // string.
    ASSERT_GE(notice.size(), 2U);
    EXPECT_EQ(notice.back(), '\n');
    EXPECT_EQ(notice.find('\r'), std::string::npos) << "CR LF shows as one line break";
    // Frame1 holds the roster. It stays hidden until the notice is accepted.
    EXPECT_FALSE(shown(greeting.Frame1));
    // The list is read in the program's folder, not where the program was started.
    EXPECT_EQ(greeting.File1->files(), std::vector<std::string>{"Ann.rft"});
    EXPECT_TRUE(dialogs.shown().empty());
}

// After acceptance, the two notice buttons are disabled, and the roster frame, file list, three
// roster buttons and name box are all shown.
TEST_F(Greeting, AcceptRevealsTheRoster) {
    startAndAccept();
    EXPECT_FALSE(greeting.Command1->isEnabled());
    EXPECT_FALSE(greeting.Command2->isEnabled());
    for (const QWidget* c : std::initializer_list<const QWidget*>{
             greeting.Frame1, greeting.File1, greeting.Command4, greeting.Command5,
             greeting.Command6, greeting.Text2}) {
        // The object name in the failure message tells which of the six widgets failed to show.
        EXPECT_TRUE(shown(c)) << c->objectName().toStdString();
    }
    // The roster covers the notice: the focus goes to the list, the notice leaves the
    // Tab order.
    EXPECT_EQ(QApplication::focusWidget() == nullptr || greeting.File1->hasFocus() ||
                  !greeting.isActiveWindow(),
              true);
    // The focus check above is binding only when the greeting is the active window and some widget
    // has focus. The notice's NoFocus policy, however, is checked in every run.
    EXPECT_EQ(greeting.Text1->focusPolicy(), Qt::NoFocus);
}

// Exit is pressed before the notice is accepted. The empty folder shows that ending here writes no
// file, not even the machine file.
TEST_F(Greeting, ExitEndsTheProgramWithoutWriting) {
    game.start();
    greeting.Command2->click();
    EXPECT_TRUE(game.ending().ended());
    EXPECT_TRUE(folder.files().empty());
}

// The close box works after acceptance too. It ends the game and unloads the greeting.
TEST_F(Greeting, CloseBoxEndsTheProgram) {
    startAndAccept();
    greeting.userClose();
    EXPECT_TRUE(game.ending().ended());
    EXPECT_FALSE(greeting.loaded());
}

// Each case builds its own clock, screen and dialog script, so one refusal cannot leak into the
// next case. The pictures, help, audio, folder and file system still come from the fixture.
TEST_F(Greeting, ScreenHeightTest) {
    const struct {
        int height;
        bool refused;
    } kCases[] = {{7200, false}, {7300, false}, {7315, true}, {9000, true}};
    for (const auto& c : kCases) {
        testing::ManualClock host;
        toolkit::Screen tall(host, 9600, c.height);
        ScriptedDialogs boxes;
        windows::Program g(windows::Platform{.screen = tall,
                                             .clock = host,
                                             .dialogs = boxes,
                                             .pictures = pictures,
                                             .help = help,
                                             .audio = audio,
                                             .saveDir = folder.path(),
                                             .files = &fs});
        g.start();
        // The height is streamed into each failure message, so a failing row names its own case.
        EXPECT_EQ(g.ending().ended(), c.refused) << c.height;
        EXPECT_EQ(g.greeting().isVisible(), !c.refused) << c.height;
        if (c.refused) {
            // A refusal shows exactly one box and no other.
            ASSERT_EQ(boxes.shown().size(), 1U);
            // The whole message is compared, including its spacing and punctuation, so any edit to
            // the shown text must also be made here.
            EXPECT_EQ(boxes.last().text,
                      "RuftaSlot v1.02 is designed for 640x480 Screen resolution Please set "
                      "resolution to the recommended and run again. Version 2.x will over come "
                      "this limitation.");
            EXPECT_EQ(boxes.last().title, "Sorry to inconvenience you!");
            EXPECT_EQ(boxes.last().buttons, Buttons::Ok);
        } else {
            // An accepted screen shows no box at all before the greeting.
            EXPECT_TRUE(boxes.shown().empty());
        }
    }
}

// The save folder is a path inside the test folder that does not exist.
TEST_F(Greeting, AFolderThatCannotBeEnteredEndsTheGameWithoutWriting) {
    const std::string missing = folder.path() + "/no-such-folder";
    testing::ManualClock host;
    toolkit::Screen screen640(host);
    ScriptedDialogs boxes;
    // The directory is recorded before start so the test can prove that a failed entry leaves the
    // working directory where it was.
    const auto before = std::filesystem::current_path();
    windows::Program g(windows::Platform{.screen = screen640,
                                         .clock = host,
                                         .dialogs = boxes,
                                         .pictures = pictures,
                                         .help = help,
                                         .audio = audio,
                                         .saveDir = missing,
                                         .files = &fs});
    g.start();
    EXPECT_TRUE(g.ending().ended());
    EXPECT_FALSE(g.greeting().isVisible());
    ASSERT_EQ(boxes.shown().size(), 1U);
    // The box must quote the missing path in full, so the player can see which folder was meant.
    EXPECT_NE(boxes.last().text.find(missing), std::string::npos) << boxes.last().text;
    EXPECT_EQ(std::filesystem::current_path(), before);
    // The relative path is checked in the unchanged working directory, so no machine file was
    // written there instead.
    EXPECT_FALSE(std::filesystem::exists("Reel.rfm"));
}

using Roster = GameFixture;

TEST_F(Roster, AddNewPlayerWritesAZeroRecordAndListsIt) {
    folder.write("Ann.rft", std::vector<std::uint8_t>(20, 0));
    startAndAccept();
    // Ann is selected first so the test can check that adding Bob leaves the selection alone.
    select("Ann.rft");
    addPlayer("Bob");
    EXPECT_EQ(dialogs.last().title, "New player");
    EXPECT_EQ(dialogs.last().text, "Please enter your name");
    // A new player's record is exactly 20 zero bytes.
    EXPECT_EQ(folder.bytes("Bob.rft"), std::vector<std::uint8_t>(20, 0));
    EXPECT_EQ(greeting.File1->files(), (std::vector<std::string>{"Ann.rft", "Bob.rft"}));
    EXPECT_EQ(text(greeting.Text2), "Ann") << "the chosen player stays chosen";

    // Cancel adds nothing.
    addPlayer("");
    // The empty name stands for a cancelled prompt. The folder keeps only the two records already
    // made.
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Ann.rft", "Bob.rft"}));
}

// Trailing spaces are trimmed, so "Carl   " becomes Carl.rft. A 16-character name loses its last
// character, giving the 15-character Sixteen_chars_X.rft.
TEST_F(Roster, NamesAreCutTo15AndTrimmedSoAddAndPlayAgree) {
    startAndAccept();
    addPlayer("Carl   ");
    addPlayer("Sixteen_chars_XY");
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Carl.rft", "Sixteen_chars_X.rft"}));
    select("Carl.rft");
    // The name box shows the file name without its extension.
    EXPECT_EQ(text(greeting.Text2), "Carl");
    greeting.Command6->click();
    EXPECT_EQ(state.PlayerFile, "Carl.rft");
    // The file name is trimmed, but PlayerName is padded back to 15 characters: "Carl" plus 11
    // spaces.
    EXPECT_EQ(state.PlayerName, "Carl           ");
}

TEST_F(Roster, RefusedNamesLeaveTheFolderAsItWas) {
    // A non-zero record is used, so an overwrite by a new player's 20 zero bytes would show in the
    // byte check below.
    const std::vector<std::uint8_t> bobsRecord = {0x2C, 0x01, 0, 0, 9, 0, 0, 0, 4, 0,
                                                  0,    0,    0, 0, 0, 0, 0, 0, 0, 0};
    folder.write("Bob.rft", bobsRecord);
    startAndAccept();
    // "Bob" and "Bob  " clash with the existing player once trimmed. The others hold path
    // separators, dot names, a drive colon, wildcards, quotes, angle brackets, a pipe or a tab, or
    // are blank.
    const char* const kRefused[] = {"Bob",   "Bob  ", "a/b", "../x",   ".",
                                    "..",    "a\\b",  "c:x", "why?",   "a*",
                                    "\"q\"", "<b>",   "a|b", "tab\tx", "   "};
    for (const char* name : kRefused) {
        // Clearing before each name means the count below covers only this attempt's boxes.
        dialogs.clear();
        addPlayer(name);
        ASSERT_EQ(dialogs.shown().size(), 2U) << name << ": the prompt, then a refusal";
        EXPECT_EQ(dialogs.last().title, "New player") << name;
        EXPECT_EQ(dialogs.last().buttons, Buttons::Ok) << name;
        EXPECT_EQ(folder.files(), std::vector<std::string>{"Bob.rft"}) << name;
        EXPECT_EQ(folder.bytes("Bob.rft"), bobsRecord) << name;
    }
    // "../x" must not create x.rft in the parent of the save folder.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(folder.path()).parent_path() / "x.rft"));
}

TEST_F(Roster, RemovePlayerAsksThenDeletesOnlyThatFile) {
    startAndAccept();
    addPlayer("Ann");
    addPlayer("Bob");
    // A 75-byte machine file stands beside the records, so the test can show that Remove deletes
    // only the chosen record.
    folder.write("Reel.rfm", std::vector<std::uint8_t>(75, 1));
    select("Bob.rft");

    // The first answer is No. Bob's file and the selection must both survive it.
    dialogs.answer(Answer::No);
    greeting.Command5->click();
    EXPECT_EQ(dialogs.last().text, "Are you sure you want to REMOVE (Bob)");
    EXPECT_EQ(dialogs.last().title, "Remove Player");
    // Enter answers No: a player is never deleted by a key pressed on.
    EXPECT_EQ(dialogs.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_TRUE(folder.exists("Bob.rft"));
    EXPECT_EQ(text(greeting.Text2), "Bob");

    // After Yes, only Bob.rft goes: the list drops it and the name box is cleared.
    dialogs.answer(Answer::Yes);
    greeting.Command5->click();
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Ann.rft", "Reel.rfm"}));
    EXPECT_EQ(greeting.File1->files(), std::vector<std::string>{"Ann.rft"});
    EXPECT_EQ(text(greeting.Text2), "");
    EXPECT_EQ(folder.bytes("Reel.rfm"), std::vector<std::uint8_t>(75, 1));

    // Nothing selected any more.
    for (windows::Button* button : {greeting.Command5, greeting.Command6}) {
        // Clearing per button leaves only that button's box to count.
        dialogs.clear();
        button->click();
        ASSERT_EQ(dialogs.shown().size(), 1U);
        EXPECT_EQ(dialogs.last().title, "Error");
    }
    // The loop cleared the dialogs before its last button, so index 0 is the box shown for Play
    // (Command6).
    EXPECT_EQ(dialogs.shown()[0].text, "You did not select a player");
}

TEST_F(Roster, RemovePlayerReportsAFileGoneOrThatCannotBeDeleted) {
    startAndAccept();
    addPlayer("Ann");
    addPlayer("Nobody");
    // The file system is set to refuse changes to Ann.rft, so deleting it fails.
    fs.makeReadOnly("Ann.rft");
    // Nobody's file goes behind the game's back after the list was read.
    select("Nobody.rft");
    // The file is removed straight from disk after it was selected, so the list still offers it.
    std::filesystem::remove(folder.path() + "/Nobody.rft");
    dialogs.answer(Answer::Yes);
    greeting.Command5->click();
    EXPECT_EQ(dialogs.last().title, "Error");
    // A file that is already gone gets an "Error" box naming the file and the folder. A delete
    // that fails gets a "File error" box instead.
    EXPECT_EQ(dialogs.last().text, "There is no player file Nobody.rft in the program's folder.");
    select("Ann.rft");
    dialogs.answer(Answer::Yes);
    greeting.Command5->click();
    EXPECT_EQ(dialogs.last().title, "File error");
    EXPECT_NE(dialogs.last().text.find("Ann.rft"), std::string::npos);
    // A refused delete leaves the record in place.
    EXPECT_TRUE(folder.exists("Ann.rft"));
}

TEST_F(Roster, PlayReadsThePlayerAndTheMachine) {
    std::vector<std::uint8_t> player;
    // The record is built field by field, little-endian, with widths of 4, 4, 4, 4, 2 and 2 bytes,
    // which makes 20 bytes in all.
    appendLe(player, 300, 4); // SavedBank
    appendLe(player, 60, 4);  // TotalBets
    appendLe(player, 45, 4);  // TotalWins
    appendLe(player, 150, 4); // SavedLoan
    appendLe(player, 0, 2);   // LoanActive
    appendLe(player, -1, 2);  // TaxPending
    folder.write("Dora.rft", player);
    engine::GameState machineState;
    machineState.CycleBets = 77;
    machineState.Quota[3] = 9;
    machineState.ReelStop2 = 12;
    folder.write("Reel.rfm", files::encodeMachine(machineState));

    playAs("Dora");
    EXPECT_EQ(state.Bank, 300);
    EXPECT_EQ(state.LoanOwed, 150);
    // A stored -1 in TaxPending comes back as engine::kTrue.
    EXPECT_EQ(state.TaxPending, engine::kTrue);
    EXPECT_EQ(state.CycleBets, 77);
    EXPECT_EQ(state.Quota[3], 9) << "a running cycle keeps its quotas";
    EXPECT_EQ(state.ReelStop2, 12);
    // Play unloads the greeting and shows the machine window.
    EXPECT_FALSE(greeting.loaded());
    EXPECT_TRUE(machine.isVisible());
}

TEST_F(Roster, PlayOnAFreshMachineStartsACycleAndCreatesTheFiles) {
    // The player record is empty, and no machine file exists yet.
    folder.write("Eve.rft", {});
    startAndAccept();
    select("Eve.rft");
    greeting.Command6->click();
    // With no machine file, a new cycle starts with the quota table, an empty bank and no active
    // loan.
    EXPECT_EQ(state.Quota, engine::kQuotaTable);
    EXPECT_EQ(state.Bank, 0);
    EXPECT_EQ(state.LoanActive, engine::kFalse);
    EXPECT_TRUE(folder.exists("Reel.rfm"));
    // Play creates the machine file, but it holds no bytes yet.
    EXPECT_TRUE(folder.bytes("Reel.rfm").empty());
}

TEST_F(Roster, DoubleClickSelectsTheEntryAndPlays) {
    startAndAccept();
    addPlayer("Ann");
    addPlayer("Bob");
    // Row 1 is the second entry, Bob. One double-click both selects the entry and plays it.
    doubleClick(*greeting.File1, 1);
    EXPECT_EQ(state.PlayerFile, "Bob.rft");
    EXPECT_TRUE(machine.loaded());
}

TEST_F(Roster, DoubleClickOnNothingOrWhileRefusingInputPlaysNothing) {
    startAndAccept();
    addPlayer("Ann");
    // Row 5 lies below the only entry. Then, with the window refusing input, even a double-click
    // on a real row must do nothing.
    doubleClick(*greeting.File1, 5); // below the last entry
    greeting.setWindowEnabled(false);
    doubleClick(*greeting.File1, 0);
    // The name box is still empty, so neither double-click selected anything.
    EXPECT_EQ(text(greeting.Text2), "");
    EXPECT_FALSE(machine.loaded());
    // Any box that was shown must not be an "Error" box, and showing no box at all also passes.
    EXPECT_TRUE(dialogs.shown().empty() || titles().back() != "Error");
}

TEST_F(Roster, PlayRefusesARecordThatCannotBeRead) {
    folder.write("Reel.rfm", std::vector<std::uint8_t>(75, 3));
    startAndAccept();
    addPlayer("Bob");
    // Reading the machine file is made to fail with an I/O error.
    fs.fail(FailingFileSystem::Op::Read, "Reel.rfm", std::errc::io_error);
    select("Bob.rft");
    greeting.Command6->click();
    EXPECT_FALSE(machine.loaded());
    EXPECT_TRUE(greeting.isVisible());
    EXPECT_EQ(dialogs.last().title, "File error");
    EXPECT_NE(dialogs.last().text.find("Reel.rfm"), std::string::npos);
    // A failed read leaves the machine file's bytes as they were.
    EXPECT_EQ(folder.bytes("Reel.rfm"), std::vector<std::uint8_t>(75, 3));
}

TEST_F(Roster, ReadOnlyFolderRefusesANewPlayerWithAMessage) {
    startAndAccept();
    // The whole folder refuses new files.
    fs.makeFolderReadOnly();
    addPlayer("Bob");
    EXPECT_EQ(dialogs.last().title, "File error");
    // The "File error" text must name the record that could not be made.
    EXPECT_NE(dialogs.last().text.find("Bob.rft"), std::string::npos) << dialogs.last().text;
    EXPECT_TRUE(folder.files().empty());
    // Neither the disk nor the list gains an entry.
    EXPECT_TRUE(greeting.File1->files().empty());
}

} // namespace
} // namespace ruftaslot::testing
