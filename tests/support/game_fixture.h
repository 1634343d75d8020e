// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/failing_file_system.h"
#include "support/fake_pictures.h"
#include "support/recording_audio.h"
#include "support/recording_help.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_draws.h"

#include "engine/draws.h"
#include "support/manual_clock.h"
#include "support/null_audio.h"
#include "toolkit/screen.h"
#include "windows/program.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ruftaslot::testing {

// One whole game on a save folder, its windows on Qt's offscreen platform (the test
// program's main makes the QApplication): a manual clock, a 640 x 480 screen,
// scripted boxes, pictures that always load, a help viewer that records, and silent
// sound that knows the game's files. Files go through `files`, or the real disk.
struct HeadlessGame {
    explicit HeadlessGame(const std::string& saveDir, files::FileSystem* files = nullptr,
                          toolkit::Settings* settings = nullptr);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // From the start, or back at the greeting after New Player, through Accept to the roster.
    void startAndAccept();
    // Types a name into Add New Player.
    void addPlayer(const std::string& typed);
    // Clicks a listed file.
    void select(const std::string& file);
    // From the start or the greeting through Accept to Play on a listed file.
    void play(const std::string& file);
    // As play(), adding the player first unless the file exists.
    void playAs(const std::string& name);
    // Opens the machine window on the state as it stands, as Play's last step does,
    // with a player named Tester unless one is named.
    void openMachine();
    // e&Xit, answered Yes.
    void exitGame();
    // Clicks, as a player would.
    void bet() { machine.Command3->click(); }
    void maxBet() { machine.Command5->click(); }
    void pull() { machine.Command1->click(); }
    // Lets the clock run, stepMs at a time, until nothing more is pending: a spin,
    // a count-up.
    void settle(std::int64_t limitMs = 600000, std::int64_t stepMs = 50);
    // Replaces the draws with these uniform numbers.
    void replay(std::vector<double> values);
    // What the devices asked of the audio: "open FILE", "play FILE FROM", "stop FILE",
    // "close FILE".
    const std::vector<std::string>& sent() const { return audio.sent(); }
    // Titles of the boxes shown so far.
    std::vector<std::string> titles() const;

    const std::string saveDir;
    ScriptedDraws draws;
    testing::ManualClock clock;
    toolkit::Screen screen{clock};
    ScriptedDialogs dialogs;
    FakePictures pictures;
    RecordingHelp help;
    RecordingAudio audio{clock};
    windows::Program game;
    engine::GameState& state;
    windows::GreetingWindow& greeting;
    windows::MachineWindow& machine;
};

// A fresh save folder, the current directory while it lives, whose files fail on demand.
struct SaveFolder {
    TemporaryFolder folder;
    FailingFileSystem fs;
};

// A test on one headless game in a save folder of its own.
class GameFixture : public ::testing::Test, public SaveFolder, public HeadlessGame {
protected:
    GameFixture() : HeadlessGame(folder.path(), &fs) {}
};

// Whether a control would show were its window on screen.
inline bool shown(const QWidget* control) { return control->isVisibleTo(control->window()); }
// A control's top edge in the twips the layouts are drawn in.
inline int topTwips(const QWidget* control) { return control->y() * forms::kTwipsPerPixel; }
inline std::string text(const QLineEdit* box) { return box->text().toStdString(); }
inline std::string text(const QPlainTextEdit* box) { return box->toPlainText().toStdString(); }
inline std::string accessibleName(const QWidget* control) {
    return control->accessibleName().toStdString();
}

// A double-click on a row of the player list.
inline void doubleClick(windows::PlayerList& list, int row) {
    list.setCurrentRow(row);
    emit list.itemDoubleClicked(list.item(row));
}

// The uniform number that makes below(n) return v.
inline double u(int v, int n) { return (v + 0.5) / n; }

// Bytes of a little-endian whole number.
inline void appendLe(std::vector<std::uint8_t>& bytes, std::int64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
}

} // namespace ruftaslot::testing
