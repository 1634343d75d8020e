// SPDX-License-Identifier: GPL-3.0-or-later
// The game played from the keyboard, on the real program and its Qt windows offscreen:
// the roster after Accept, Enter in the list, the small payout table, and a close
// asked for while the reels spin.
#include "support/fake_pictures.h"
#include "support/null_audio.h"
#include "support/recording_help.h"
#include "support/scripted_dialogs.h"
#include "toolkit/qt/qt_display.h"
#include "toolkit/qt/qt_form_window.h"
#include "toolkit/qt/qt_timers.h"
#include "windows/program.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruftaslot::toolkit::qt {
namespace {

// Only a hang reaches this: a loaded machine may be slow.
constexpr int kHangMs = 60000;

struct KeyboardGame {
    KeyboardGame() {
        QFile bob(folder.filePath("Bob.rft"));
        // Bob holds 100 coins.
        const char record[20] = {100};
        EXPECT_TRUE(bob.open(QIODevice::WriteOnly));
        bob.write(record, sizeof record);
        bob.close();
        audio.addGameFiles();
    }

    // From the start to the machine window with Bob, by clicks.
    void playBob() {
        game.start();
        game.greeting().Command1->userClick();
        game.greeting().File1->userSelect(0);
        game.greeting().Command6->userClick();
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    std::string focusName() const {
        return focus() != nullptr ? focus()->accessibleName().toStdString() : std::string();
    }
    void key(Qt::Key key) { QTest::keyClick(focus(), key); }
    std::vector<std::string> tabCycle(int presses) {
        std::vector<std::string> names;
        for (int i = 0; i < presses; ++i) {
            key(Qt::Key_Tab);
            names.push_back(focusName());
        }
        return names;
    }
    QtFormWindow& window(const Form& form) const { return *display.windowOf(form); }
    void activate(const Form& form) {
        window(form).activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window(form), kHangMs));
    }

    QTemporaryDir folder;
    QtClock clock;
    QtTimerHost timers;
    Screen screen{timers};
    testing::FakePictures pictures;
    QtDisplay display{screen, pictures};
    testing::ScriptedDialogs dialogs;
    testing::RecordingHelp help;
    testing::NullAudio audio{clock};
    windows::Program game{{.screen = screen,
                           .clock = clock,
                           .dialogs = dialogs,
                           .pictures = pictures,
                           .help = help,
                           .audio = audio,
                           .saveDir = folder.path().toStdString()}};
};

TEST(Keyboard, AfterAcceptTheListHasTheFocusAndEnterPlays) {
    KeyboardGame g;
    g.game.start();
    ASSERT_NO_FATAL_FAILURE(g.activate(g.game.greeting()));
    EXPECT_EQ(g.focusName(), "Accept");
    g.key(Qt::Key_Space);
    EXPECT_EQ(g.focusName(), "Registered players");
    // The notice lies behind the roster: Tab never stops on it.
    EXPECT_EQ(g.tabCycle(4), (std::vector<std::string>{"Add New Player", "Remove Player", "Play",
                                                       "Registered players"}));
    g.key(Qt::Key_Home);
    g.key(Qt::Key_Return);
    EXPECT_TRUE(g.game.machine().loaded());
    EXPECT_EQ(g.game.state().SavedBank, 100);
}

TEST(Keyboard, TheSmallPayoutTableIsATabStopThatEnterAndSpaceOpen) {
    KeyboardGame g;
    g.playBob();
    ASSERT_TRUE(g.game.machine().loaded());
    ASSERT_NO_FATAL_FAILURE(g.activate(g.game.machine()));
    EXPECT_EQ(g.focusName(), "MaxBET");
    EXPECT_EQ(g.tabCycle(2), (std::vector<std::string>{"BET", "Payout table"}));
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        g.key(key);
        ASSERT_TRUE(g.game.pay().loaded()) << "key " << key;
        QTest::keyClick(&g.window(g.game.pay()), Qt::Key_Escape);
        EXPECT_FALSE(g.game.pay().loaded());
        EXPECT_TRUE(g.game.machine().enabled());
        ASSERT_NO_FATAL_FAILURE(g.activate(g.game.machine()));
        g.window(g.game.machine()).widgetOf(*g.game.machine().Image3)->setFocus();
    }
}

TEST(Keyboard, ACloseAskedForDuringASpinIsHonouredWhenTheReelsStop) {
    KeyboardGame g;
    g.playBob();
    forms::FrmRuftaSlot& machine = g.game.machine();
    machine.Command5->userClick();
    machine.Command1->userClick();
    ASSERT_TRUE(g.game.busy());
    g.window(machine).close();
    QApplication::processEvents();
    EXPECT_TRUE(machine.loaded()) << "the reels are still turning";
    // The window closes of itself once the spin has ended: its exit sequence saves Bob.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !machine.loaded(); }, kHangMs));
    EXPECT_EQ(g.game.state().TotalBets, 9);
    QFile bob(g.folder.filePath("Bob.rft"));
    ASSERT_TRUE(bob.open(QIODevice::ReadOnly));
    EXPECT_EQ(static_cast<unsigned char>(bob.read(20)[4]), 9) << "the pull was saved";
}

} // namespace
} // namespace ruftaslot::toolkit::qt
