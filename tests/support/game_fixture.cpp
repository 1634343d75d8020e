// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

#include <algorithm>
#include <filesystem>

namespace ruftaslot::testing {

// Members are initialised in declaration order. saveDir, draws, clock, screen, dialogs, pictures,
// help and audio therefore exist before `game` is built from references to them, and state,
// greeting and machine are taken from `game` afterwards. A null `files` or `settings` is passed on
// unchanged.
HeadlessGame::HeadlessGame(const std::string& saveDirectory, files::FileSystem* files,
                           toolkit::Settings* settings)
    : saveDir(saveDirectory), game(windows::Platform{.screen = screen,
                                                     .clock = clock,
                                                     .dialogs = dialogs,
                                                     .pictures = pictures,
                                                     .help = help,
                                                     .audio = audio,
                                                     .saveDir = saveDir,
                                                     .files = files,
                                                     .draws = &draws,
                                                     .settings = settings}),
      state(game.state()), greeting(game.greeting()), machine(game.machine()) {
    // This registers every cue-table sound, so the game's device opens find their files.
    audio.addGameFiles();
}

void HeadlessGame::startAndAccept() {
    // start() runs only if the greeting is not loaded yet, so calling this again from the greeting
    // does not start the game a second time.
    if (!greeting.loaded()) {
        game.start();
    }
    greeting.Command1->click();
}

void HeadlessGame::addPlayer(const std::string& typed) {
    dialogs.type(typed);
    greeting.Command4->click();
}

void HeadlessGame::select(const std::string& file) {
    const auto& items = greeting.File1->files();
    const auto found = std::find(items.begin(), items.end(), file);
    // On failure, ASSERT_NE returns from this void function only. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so they stop as well.
    ASSERT_NE(found, items.end()) << file << " is not listed";
    greeting.File1->setCurrentRow(static_cast<int>(found - items.begin()));
}

void HeadlessGame::play(const std::string& file) {
    startAndAccept();
    ASSERT_NO_FATAL_FAILURE(select(file));
    greeting.Command6->click();
    ASSERT_TRUE(machine.loaded());
}

void HeadlessGame::playAs(const std::string& name) {
    const std::string file = name + ".rft";
    startAndAccept();
    // This looks on the real disk under saveDir, not through `files`, so a failure rule cannot
    // hide an existing save.
    if (!std::filesystem::exists(std::filesystem::path(saveDir) / file)) {
        addPlayer(name);
    }
    ASSERT_NO_FATAL_FAILURE(select(file));
    greeting.Command6->click();
    ASSERT_TRUE(machine.loaded());
}

void HeadlessGame::openMachine() {
    // This changes the whole process's current directory to the save folder.
    std::filesystem::current_path(saveDir);
    if (state.PlayerFile.empty()) {
        state.PlayerName = engine::fixedText("Tester");
        state.PlayerFile = "Tester.rft";
    }
    machine.open();
}

void HeadlessGame::exitGame() {
    // The Yes answer is queued before the menu fires, so it is ready for the box that exit shows.
    dialogs.answer(wagering::Answer::Yes);
    machine.mnuexit->trigger();
}

void HeadlessGame::settle(std::int64_t limitMs, std::int64_t stepMs) {
    // The game is checked before each step, so a game already at rest returns without moving the
    // clock. With the defaults, 600000 / 50 gives at most 12000 steps before a non-fatal failure
    // is recorded.
    for (std::int64_t spent = 0; spent < limitMs; spent += stepMs) {
        if (!game.busy() && machine.Timer2->interval() == 0) {
            return;
        }
        clock.advance(stepMs);
    }
    ADD_FAILURE() << "the game did not come to rest";
}

void HeadlessGame::replay(std::vector<double> values) { draws.replay(std::move(values)); }

std::vector<std::string> HeadlessGame::titles() const {
    std::vector<std::string> result;
    for (const auto& box : dialogs.shown()) {
        result.push_back(box.title);
    }
    return result;
}

} // namespace ruftaslot::testing
