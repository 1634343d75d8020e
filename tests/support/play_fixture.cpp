/*
 * Sets up a whole game for each test in a new folder under the system's temporary folder and
 * removes that folder when the test ends. The constructor builds the game from the fixture's own
 * clock, screen, dialogs, pictures, help and audio, then teaches the audio the game's sound files.
 * openMachine makes the folder current and names a default player before showing the machine form.
 * settle advances the manual clock until the game rests. replay swaps in scripted draws, and sent
 * renders a device's command history as text.
 */
#include "support/play_fixture.h"

#include <atomic>
#include <unistd.h>

namespace ruftaslot::testing {

namespace {

std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    // The name joins the process id with a per-process counter, so parallel test programs and
    // successive fixtures in one program each get their own folder.
    auto path = std::filesystem::temp_directory_path() /
                ("ruftaslot-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Anything left over under the same name is cleared first, so each test starts with an empty
    // folder.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

} // namespace

GameFixture::GameFixture()
    : folder(freshFolder()),
      game(windows::Platform{screen, clock, dialogs, pictures, help, audio, folder.string()}),
      state(game.state()), form(game.machine()) {
    audio.addGameFiles();
}

GameFixture::~GameFixture() {
    // The process leaves the folder before removing it, and any errors are ignored so the
    // destructor does not throw.
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(folder, ignored);
}

void GameFixture::openMachine() {
    // As Play leaves it: a player named, the program's folder current.
    std::filesystem::current_path(folder);
    if (state.PlayerFile.empty()) {
        state.PlayerName = engine::fixedText("Tester");
        state.PlayerFile = "Tester.rft";
    }
    form.show();
}

void GameFixture::settle(std::int64_t limitMs) {
    // The step is fixed at 50 ms, so the default limit allows 12000 steps before a non-fatal
    // failure is recorded.
    for (std::int64_t spent = 0; spent < limitMs; spent += 50) {
        if (!game.busy() && form.Timer2->interval() == 0) {
            return;
        }
        clock.advance(50);
    }
    ADD_FAILURE() << "the game did not come to rest";
}

void GameFixture::replay(std::vector<double> values) {
    // `replayed` owns the draws the game is given, which keeps them alive for as long as the
    // fixture holds them.
    replayed = std::make_unique<engine::ReplayDraws>(std::move(values));
    game.setDraws(*replayed);
}

std::vector<std::string> GameFixture::sent(const sound::MMControl& device) const {
    std::vector<std::string> lines;
    for (const auto& s : device.history()) {
        // Each entry becomes one line such as "play x.wav 0".
        lines.push_back(s.command + " " + s.fileName + " " + std::to_string(s.from));
    }
    return lines;
}

} // namespace ruftaslot::testing
