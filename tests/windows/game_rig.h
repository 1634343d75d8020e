/*
 * Builds the whole game headless over fakes: a temporary folder, a manual clock, scripted dialog
 * answers, fake pictures, recorded help, silent audio and a file system that can be made to fail.
 * Members are initialised in declaration order, so every fake exists before the Game that takes
 * references to them, and the state, greeting and machine references are bound only after the
 * Game. The helpers drive the game through user clicks in the order a player would: start and
 * Accept, add a player if needed, select the file, then Play. GameCopy runs a second game on an
 * existing folder with fakes of its own. appendLe writes expected file bytes.
 */
#pragma once

#include "support/failing_file_system.h"
#include "support/fake_pictures.h"
#include "support/recording_help.h"
#include "support/scripted_dialogs.h"

#include "files/records.h"
#include "sound/null_audio.h"
#include "toolkit/manual_clock.h"
#include "toolkit/screen.h"
#include "windows/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ruftaslot::testing {

// The whole game, headless, in a temporary program folder.
class GameRig : public ::testing::Test {
protected:
    TemporaryFolder folder;
    toolkit::ManualClock clock;
    toolkit::Screen screen{clock};
    ScriptedDialogs dialogs;
    FakePictures pictures;
    RecordingHelp help;
    sound::NullAudio audio{clock};
    FailingFileSystem fs;
    // Must stay below the fakes it is built from, or it would be constructed with references to
    // members not yet initialised.
    windows::Game game{
        windows::Platform{screen, clock, dialogs, pictures, help, audio, folder.path(), &fs}};
    engine::GameState& state = game.state();
    forms::FrmGreeting& greeting = game.greeting();
    forms::FrmRuftaSlot& machine = game.machine();

    GameRig() { audio.addGameFiles(); }

    // From the start to the roster.
    void startAndAccept() {
        game.start();
        greeting.Command1->userClick();
    }
    void addPlayer(const std::string& typed) {
        dialogs.type(typed);
        greeting.Command4->userClick();
    }
    void select(const std::string& file) {
        const auto& items = greeting.File1->items();
        const auto found = std::find(items.begin(), items.end(), file);
        // ASSERT_NE returns only from this helper on failure, not from the calling test.
        ASSERT_NE(found, items.end()) << file << " is not listed";
        greeting.File1->userSelect(static_cast<int>(found - items.begin()));
    }
    // Starts, adds the player unless the file exists, selects and plays.
    void playAs(const std::string& name) {
        startAndAccept();
        // A player is added only when no file exists, so playAs also works on a file a test wrote
        // beforehand.
        if (!folder.exists(name + ".rft")) {
            addPlayer(name);
        }
        select(name + ".rft");
        greeting.Command6->userClick();
        ASSERT_TRUE(machine.loaded());
    }
    void exitGame() {
        // The Yes is queued before the click so it answers the exit question that the menu item
        // asks.
        dialogs.answer(toolkit::Answer::Yes);
        machine.mnuexit->userClick();
    }
    // Titles of the boxes shown so far.
    std::vector<std::string> titles() const {
        std::vector<std::string> result;
        for (const auto& box : dialogs.shown()) {
            result.push_back(box.title);
        }
        return result;
    }
};

// Another game on a folder, with a screen, a clock and boxes of its own.
struct GameCopy {
    toolkit::ManualClock clock;
    toolkit::Screen screen{clock};
    ScriptedDialogs dialogs;
    FakePictures pictures;
    RecordingHelp help;
    sound::NullAudio audio{clock};
    windows::Game game;
    engine::GameState& state = game.state();
    forms::FrmRuftaSlot& machine = game.machine();

    // Unlike GameRig, no file system is passed here, so this copy cannot be made to fail writes.
    explicit GameCopy(const std::string& folder)
        : game(windows::Platform{screen, clock, dialogs, pictures, help, audio, folder}) {
        audio.addGameFiles();
    }
    // From the start through Accept to Play on a listed file.
    void play(const std::string& file) {
        game.start();
        auto& greeting = game.greeting();
        greeting.Command1->userClick();
        const auto& items = greeting.File1->items();
        const auto found = std::find(items.begin(), items.end(), file);
        ASSERT_NE(found, items.end()) << file << " is not listed";
        greeting.File1->userSelect(static_cast<int>(found - items.begin()));
        greeting.Command6->userClick();
        ASSERT_TRUE(machine.loaded());
    }
};

// Bytes of a little-endian whole number.
inline void appendLe(std::vector<std::uint8_t>& bytes, std::int64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
}

} // namespace ruftaslot::testing
