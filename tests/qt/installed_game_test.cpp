// SPDX-License-Identifier: GPL-3.0-or-later
// The game as its package installs it. RUFTASLOT_UNPACKED names the folder the
// package was unpacked into; the game is put together as the program does it, from
// the folders the program's own rule finds beside the unpacked program, with the
// Qt pictures, help viewer and audio, headless windows and scripted answers.

#include "files/program_folders.h"
#include "sound/qt/qt_audio.h"
#include "support/manual_clock.h"
#include "support/scripted_dialogs.h"
#include "toolkit/qt/help/qt_help_viewer.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/screen.h"
#include "windows/program.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include <unistd.h>

namespace ruftaslot {
namespace {

namespace fs = std::filesystem;

// Every file the game opens from its asset folder.
constexpr const char* kAssetFiles[] = {
    "rfta.dat",    "rftb.dat",    "rftc.dat",   "rftd.dat",    "rfte.dat",   "rftf.dat",
    "rftg.dat",    "arrow1.dat",  "arrow2.dat", "arrow3.dat",  "arrow4.dat", "payout.dat",
    "payouts.dat", "reel.wav",    "drop.wav",   "sndone.dat",  "sndtwo.dat", "sndthree.dat",
    "sndfour.dat", "sndfive.dat", "sndsix.dat", "rfthelp.hlp",
};

// Every file below `folder`, as paths relative to it.
std::set<std::string> filesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        const char* unpacked = std::getenv("RUFTASLOT_UNPACKED");
        if (unpacked == nullptr || *unpacked == '\0') {
            GTEST_SKIP() << "RUFTASLOT_UNPACKED names no unpacked package";
        }
        root = unpacked;
        program = root / "usr" / "games" / "ruftaslot";
        ASSERT_TRUE(fs::is_regular_file(program)) << program;
        home = fs::temp_directory_path() / ("ruftaslot-installed-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "home");
        ::setenv("HOME", (home / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        rootBefore = filesBelow(root);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        if (!home.empty()) {
            fs::remove_all(home, ignored);
        }
    }

    fs::path root;
    fs::path program;
    fs::path home;
    std::set<std::string> rootBefore;
};

TEST_F(InstalledGame, PlaysWithItsFilesFromTheShareFolderAndSavesInTheDataFolder) {
    const files::ProgramFolders folders =
        files::locateFolders(program.parent_path(), files::processEnvironment());
    EXPECT_TRUE(folders.installed);
    EXPECT_EQ(folders.assets, root / "usr" / "share" / "ruftaslot");
    EXPECT_EQ(folders.saves, home / "data" / "RuftaSlot");
    for (const char* file : kAssetFiles) {
        EXPECT_TRUE(fs::is_regular_file(folders.assets / file)) << file << " is not installed";
    }
    ASSERT_FALSE(files::makeSaveFolder(folders.saves));

    testing::ManualClock clock;
    toolkit::Screen screen(clock);
    testing::ScriptedDialogs dialogs;
    toolkit::qt::QtPictures pictures(folders.assets.string());
    toolkit::qt::QtHelpViewer help(folders.assets.string());
    sound::QtAudio audio(
        clock,
        {.useAudioDevice = false, .folder = folders.assets.string(), .preloadGameFiles = false});
    windows::Program game({.screen = screen,
                           .clock = clock,
                           .dialogs = dialogs,
                           .pictures = pictures,
                           .help = help,
                           .audio = audio,
                           .saveDir = folders.saves.string()});
    auto& greeting = game.greeting();
    auto& machine = game.machine();

    game.start();
    ASSERT_FALSE(game.ending().ended());
    EXPECT_EQ(fs::current_path(), folders.saves);
    const std::string notice = greeting.Text1->toPlainText().toStdString();
    EXPECT_NE(notice.find(folders.saves.string()), std::string::npos) << notice;

    greeting.Command1->click();
    dialogs.type("Tester");
    greeting.Command4->click();
    EXPECT_EQ(fs::file_size(folders.saves / "Tester.rft"), 20U);
    const auto& listed = greeting.File1->files();
    const auto found = std::find(listed.begin(), listed.end(), "Tester.rft");
    ASSERT_NE(found, listed.end());
    greeting.File1->setCurrentRow(static_cast<int>(found - listed.begin()));
    greeting.Command6->click();
    ASSERT_TRUE(machine.loaded());

    // Pictures come from the share folder: the save folder holds none.
    for (const windows::Painted* control : {machine.Picture7, machine.Image1, machine.Image3}) {
        EXPECT_NE(control->picture(), nullptr) << control->pictureSource();
    }

    // The loan office lends, the bet goes on, and the spin sounds from the share folder.
    dialogs.answer(wagering::Answer::Yes);
    dialogs.type("100");
    machine.Command3->click();
    machine.Command3->click();
    machine.Command1->click();
    EXPECT_EQ(game.devices().MMControl2.FileName, "reel.wav");
    EXPECT_GT(game.devices().MMControl2.Length(), 0);
    for (int ms = 0; ms < 600000 && (game.busy() || machine.Timer2->interval() != 0); ms += 50) {
        clock.advance(50);
    }
    EXPECT_FALSE(game.busy());

    machine.mnumhelp->trigger();
    ASSERT_NE(help.window(), nullptr);
    EXPECT_NE(help.currentContext(), -1) << help.shownText().toStdString();

    dialogs.answer(wagering::Answer::Yes);
    machine.mnuexit->trigger();
    EXPECT_TRUE(game.ending().ended());
    EXPECT_EQ(fs::file_size(folders.saves / "Tester.rft"), 20U);
    EXPECT_EQ(fs::file_size(folders.saves / "Reel.rfm"), 75U);
    // Nothing was written beside the program or into the share folder.
    EXPECT_EQ(filesBelow(root), rootBefore);
}

} // namespace
} // namespace ruftaslot
