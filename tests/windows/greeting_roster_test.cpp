// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

#include "engine/outcome.h"
#include "files/records.h"

#include <filesystem>

namespace ruftaslot::testing {
namespace {

using toolkit::Answer;
using toolkit::Buttons;

using Greeting = GameFixture;

TEST_F(Greeting, StartsInTheProgramFolderWithTheNotice) {
    std::filesystem::current_path("/");
    folder.write("Ann.rft", std::vector<std::uint8_t>(20, 0));
    game.start();
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder.path()));
    EXPECT_TRUE(greeting.visible());
    EXPECT_FALSE(machine.loaded());
    const std::string& notice = greeting.Text1->text();
    EXPECT_EQ(notice.rfind("RuftaSlot v1.02\r\n", 0), 0U) << notice;
    ASSERT_GE(notice.size(), 2U);
    EXPECT_EQ(notice.substr(notice.size() - 2), "\r\n");
    for (std::size_t at = notice.find('\n'); at != std::string::npos;
         at = notice.find('\n', at + 1)) {
        EXPECT_EQ(notice[at - 1], '\r') << "a line ends without CR LF at " << at;
    }
    EXPECT_FALSE(greeting.Frame1->visible());
    // The list is read in the program's folder, not where the program was started.
    EXPECT_EQ(greeting.File1->items(), std::vector<std::string>{"Ann.rft"});
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Greeting, AcceptRevealsTheRoster) {
    startAndAccept();
    EXPECT_FALSE(greeting.Command1->enabled());
    EXPECT_FALSE(greeting.Command2->enabled());
    for (const toolkit::Control* c : std::initializer_list<const toolkit::Control*>{
             greeting.Frame1, greeting.File1, greeting.Command4, greeting.Command5,
             greeting.Command6, greeting.Text2}) {
        EXPECT_TRUE(c->visible()) << c->name();
    }
}

TEST_F(Greeting, ExitEndsTheProgramWithoutWriting) {
    game.start();
    greeting.Command2->userClick();
    EXPECT_TRUE(screen.ended());
    EXPECT_TRUE(folder.files().empty());
}

TEST_F(Greeting, CloseBoxEndsTheProgram) {
    startAndAccept();
    greeting.userClose();
    EXPECT_TRUE(screen.ended());
    EXPECT_FALSE(greeting.loaded());
}

TEST_F(Greeting, ScreenHeightTest) {
    const struct {
        int height;
        bool refused;
    } kCases[] = {{7200, false}, {7300, false}, {7315, true}, {9000, true}};
    for (const auto& c : kCases) {
        testing::ManualClock host;
        toolkit::Screen tall(host, 9600, c.height);
        ScriptedDialogs boxes;
        windows::Program g(
            windows::Platform{tall, host, boxes, pictures, help, audio, folder.path(), &fs});
        g.start();
        EXPECT_EQ(tall.ended(), c.refused) << c.height;
        EXPECT_EQ(g.greeting().visible(), !c.refused) << c.height;
        if (c.refused) {
            ASSERT_EQ(boxes.shown().size(), 1U);
            EXPECT_EQ(boxes.last().text,
                      "RuftaSlot v1.02 is designed for 640x480 Screen resolution Please set "
                      "resolution to the recommended and run again. Version 2.x will over come "
                      "this limitation.");
            EXPECT_EQ(boxes.last().title, "Sorry to inconvenience you!");
            EXPECT_EQ(boxes.last().buttons, Buttons::Ok);
        } else {
            EXPECT_TRUE(boxes.shown().empty());
        }
    }
}

TEST_F(Greeting, AFolderThatCannotBeEnteredEndsTheGameWithoutWriting) {
    const std::string missing = folder.path() + "/no-such-folder";
    testing::ManualClock host;
    toolkit::Screen screen640(host);
    ScriptedDialogs boxes;
    const auto before = std::filesystem::current_path();
    windows::Program g(
        windows::Platform{screen640, host, boxes, pictures, help, audio, missing, &fs});
    g.start();
    EXPECT_TRUE(screen640.ended());
    EXPECT_FALSE(g.greeting().visible());
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_NE(boxes.last().text.find(missing), std::string::npos) << boxes.last().text;
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(std::filesystem::exists("Reel.rfm"));
}

using Roster = GameFixture;

TEST_F(Roster, AddNewPlayerWritesAZeroRecordAndListsIt) {
    startAndAccept();
    greeting.Text2->setText("Someone");
    addPlayer("Bob");
    EXPECT_EQ(dialogs.last().title, "New player");
    EXPECT_EQ(dialogs.last().text, "Please enter your name");
    EXPECT_EQ(folder.bytes("Bob.rft"), std::vector<std::uint8_t>(20, 0));
    EXPECT_EQ(greeting.File1->items(), std::vector<std::string>{"Bob.rft"});
    EXPECT_EQ(greeting.Text2->text(), "Someone");

    // Cancel adds nothing.
    addPlayer("");
    EXPECT_EQ(folder.files(), std::vector<std::string>{"Bob.rft"});
}

TEST_F(Roster, NamesAreCutTo15AndTrimmedSoAddAndPlayAgree) {
    startAndAccept();
    addPlayer("Carl   ");
    addPlayer("Sixteen_chars_XY");
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Carl.rft", "Sixteen_chars_X.rft"}));
    select("Carl.rft");
    EXPECT_EQ(greeting.Text2->text(), "Carl");
    greeting.Command6->userClick();
    EXPECT_EQ(state.PlayerFile, "Carl.rft");
    EXPECT_EQ(state.PlayerName, "Carl           ");
}

TEST_F(Roster, RefusedNamesLeaveTheFolderAsItWas) {
    const std::vector<std::uint8_t> bobsRecord = {0x2C, 0x01, 0, 0, 9, 0, 0, 0, 4, 0,
                                                  0,    0,    0, 0, 0, 0, 0, 0, 0, 0};
    folder.write("Bob.rft", bobsRecord);
    startAndAccept();
    const char* const kRefused[] = {"Bob",   "Bob  ", "a/b", "../x",   ".",
                                    "..",    "a\\b",  "c:x", "why?",   "a*",
                                    "\"q\"", "<b>",   "a|b", "tab\tx", "   "};
    for (const char* name : kRefused) {
        dialogs.clear();
        addPlayer(name);
        ASSERT_EQ(dialogs.shown().size(), 2U) << name << ": the prompt, then a refusal";
        EXPECT_EQ(dialogs.last().title, "New player") << name;
        EXPECT_EQ(dialogs.last().buttons, Buttons::Ok) << name;
        EXPECT_EQ(folder.files(), std::vector<std::string>{"Bob.rft"}) << name;
        EXPECT_EQ(folder.bytes("Bob.rft"), bobsRecord) << name;
    }
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(folder.path()).parent_path() / "x.rft"));
}

TEST_F(Roster, RemovePlayerAsksThenDeletesOnlyThatFile) {
    startAndAccept();
    addPlayer("Ann");
    addPlayer("Bob");
    folder.write("Reel.rfm", std::vector<std::uint8_t>(75, 1));
    select("Bob.rft");

    dialogs.answer(Answer::No);
    greeting.Command5->userClick();
    EXPECT_EQ(dialogs.last().text, "Are you sure you want to REMOVE (Bob)");
    EXPECT_EQ(dialogs.last().title, "Remove Player");
    // Enter answers No: a player is never deleted by a key pressed on.
    EXPECT_EQ(dialogs.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_TRUE(folder.exists("Bob.rft"));
    EXPECT_EQ(greeting.Text2->text(), "Bob");

    dialogs.answer(Answer::Yes);
    greeting.Command5->userClick();
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"Ann.rft", "Reel.rfm"}));
    EXPECT_EQ(greeting.File1->items(), std::vector<std::string>{"Ann.rft"});
    EXPECT_EQ(greeting.Text2->text(), "");
    EXPECT_EQ(folder.bytes("Reel.rfm"), std::vector<std::uint8_t>(75, 1));

    // Nothing selected any more.
    for (toolkit::Button* button : {greeting.Command5, greeting.Command6}) {
        dialogs.clear();
        button->userClick();
        ASSERT_EQ(dialogs.shown().size(), 1U);
        EXPECT_EQ(dialogs.last().title, "Error");
    }
    EXPECT_EQ(dialogs.shown()[0].text, "You did not select a player");
}

TEST_F(Roster, RemovePlayerDeletesNothingOutsideTheFolderAndReportsFailures) {
    startAndAccept();
    addPlayer("Ann");
    const struct {
        const char* text2;
        const char* title;
    } kCases[] = {{"../Ann", "Error"}, {"Nobody", "Error"}, {"Ann", "File error"}};
    fs.makeReadOnly("Ann.rft");
    for (const auto& c : kCases) {
        greeting.Text2->setText(c.text2);
        dialogs.answer(Answer::Yes);
        greeting.Command5->userClick();
        EXPECT_EQ(dialogs.last().title, c.title) << c.text2;
        EXPECT_TRUE(folder.exists("Ann.rft")) << c.text2;
    }
    EXPECT_NE(dialogs.last().text.find("Ann.rft"), std::string::npos);
}

TEST_F(Roster, PlayReadsThePlayerAndTheMachine) {
    std::vector<std::uint8_t> player;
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
    EXPECT_EQ(state.TaxPending, engine::kTrue);
    EXPECT_EQ(state.CycleBets, 77);
    EXPECT_EQ(state.Quota[3], 9) << "a running cycle keeps its quotas";
    EXPECT_EQ(state.ReelStop2, 12);
    EXPECT_FALSE(greeting.loaded());
    EXPECT_TRUE(machine.visible());
}

TEST_F(Roster, PlayOnAFreshMachineStartsACycleAndCreatesTheFiles) {
    startAndAccept();
    folder.write("Eve.rft", {});
    greeting.File1->refresh();
    select("Eve.rft");
    greeting.Command6->userClick();
    EXPECT_EQ(state.Quota, engine::kQuotaTable);
    EXPECT_EQ(state.Bank, 0);
    EXPECT_EQ(state.LoanActive, engine::kFalse);
    EXPECT_TRUE(folder.exists("Reel.rfm"));
    EXPECT_TRUE(folder.bytes("Reel.rfm").empty());
}

TEST_F(Roster, DoubleClickSelectsTheEntryAndPlays) {
    startAndAccept();
    addPlayer("Ann");
    addPlayer("Bob");
    greeting.File1->userDoubleClick(1);
    EXPECT_EQ(state.PlayerFile, "Bob.rft");
    EXPECT_TRUE(machine.loaded());
}

TEST_F(Roster, DoubleClickOnNothingOrWhileRefusingInputPlaysNothing) {
    startAndAccept();
    addPlayer("Ann");
    greeting.File1->userDoubleClick(5); // below the last entry
    greeting.setEnabled(false);
    greeting.File1->userDoubleClick(0);
    EXPECT_EQ(greeting.Text2->text(), "");
    EXPECT_FALSE(machine.loaded());
    EXPECT_TRUE(dialogs.shown().empty() || titles().back() != "Error");
}

TEST_F(Roster, PlayRefusesARecordThatCannotBeRead) {
    folder.write("Reel.rfm", std::vector<std::uint8_t>(75, 3));
    startAndAccept();
    addPlayer("Bob");
    fs.fail(FailingFileSystem::Op::Read, "Reel.rfm", std::errc::io_error);
    select("Bob.rft");
    greeting.Command6->userClick();
    EXPECT_FALSE(machine.loaded());
    EXPECT_TRUE(greeting.visible());
    EXPECT_EQ(dialogs.last().title, "File error");
    EXPECT_NE(dialogs.last().text.find("Reel.rfm"), std::string::npos);
    EXPECT_EQ(folder.bytes("Reel.rfm"), std::vector<std::uint8_t>(75, 3));
}

TEST_F(Roster, ReadOnlyFolderRefusesANewPlayerWithAMessage) {
    startAndAccept();
    fs.makeFolderReadOnly();
    addPlayer("Bob");
    EXPECT_EQ(dialogs.last().title, "File error");
    EXPECT_NE(dialogs.last().text.find("Bob.rft"), std::string::npos) << dialogs.last().text;
    EXPECT_TRUE(folder.files().empty());
    EXPECT_TRUE(greeting.File1->items().empty());
}

} // namespace
} // namespace ruftaslot::testing
