// SPDX-License-Identifier: GPL-3.0-or-later
// The game played from the keyboard, on the real program and its Qt windows offscreen:
// the roster after Accept, Enter in the list, the small payout table, and a close
// asked for while the reels spin.
#include "qt_game.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruftaslot::testing {
namespace {

using KeyboardGame = QtGame;

const QColor kFocusYellow(0xFF, 0xE0, 0x00);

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

// The notice has a caret the arrows move, so it is read line by line; the first Down in
// the player list chooses the first player.
TEST(Keyboard, TheNoticeReadsByLineAndTheFirstDownChoosesTheFirstPlayer) {
    KeyboardGame g;
    QFile(g.folder.filePath("Bob.rft")).copy(g.folder.filePath("Amy.rft"));
    g.game.start();
    windows::GreetingWindow& greeting = g.game.greeting();
    ASSERT_NO_FATAL_FAILURE(g.activate(greeting));
    greeting.Text1->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(g.focus(), greeting.Text1);
    EXPECT_EQ(greeting.Text1->textCursor().blockNumber(), 0);
    g.key(Qt::Key_Down);
    EXPECT_EQ(g.focus(), greeting.Text1) << "Down reads on instead of leaving the notice";
    EXPECT_GT(greeting.Text1->textCursor().position(), 0);

    greeting.Command1->setFocus();
    g.key(Qt::Key_Space);
    ASSERT_EQ(g.focus(), greeting.File1);
    g.key(Qt::Key_Down);
    EXPECT_EQ(greeting.File1->selectedFile(), "Amy.rft");
    EXPECT_EQ(greeting.Text2->text().toStdString(), "Amy");
    g.key(Qt::Key_Down);
    EXPECT_EQ(greeting.File1->selectedFile(), "Bob.rft");
    // A screen reader is told the player's name, not the file's.
    EXPECT_EQ(greeting.File1->item(1)->data(Qt::AccessibleTextRole).toString(), "Bob");
}

// The focus shows from the moment a window opens, in the game's frame: yellow edged in
// black, whatever the button's own colours.
TEST(Keyboard, AWindowShowsItsFocusFrameAtOnce) {
    KeyboardGame g;
    g.playBob();
    windows::MachineWindow& machine = g.game.machine();
    ASSERT_NO_FATAL_FAILURE(g.activate(machine));
    ASSERT_EQ(g.focusName(), "MaxBET");
    const QImage shot = machine.Command5->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Inside the black edge, the yellow line.
    const QColor yellow =
        shot.pixelColor(static_cast<int>(shot.width() / 2), static_cast<int>(2 * ratio));
    EXPECT_EQ(yellow, kFocusYellow);
    const QImage unfocused = machine.Command3->grab().toImage();
    EXPECT_NE(unfocused.pixelColor(unfocused.width() / 2, static_cast<int>(2 * ratio)),
              kFocusYellow);
}

// The colour just inside the top of a list's or table's entries, where the focus frame's
// yellow line runs.
QColor insideTopEdge(QAbstractItemView& view) {
    const QImage shot = view.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect entries = view.viewport()->geometry();
    return shot.pixelColor(static_cast<int>(entries.center().x() * ratio),
                           static_cast<int>((entries.top() + 2) * ratio));
}

// An empty roster has no entry to frame: the list itself shows the focus.
TEST(Keyboard, AnEmptyPlayerListShowsTheFocusFrame) {
    KeyboardGame g;
    ASSERT_TRUE(QFile::remove(g.folder.filePath("Bob.rft")));
    g.game.start();
    windows::GreetingWindow& greeting = g.game.greeting();
    ASSERT_NO_FATAL_FAILURE(g.activate(greeting));
    g.key(Qt::Key_Space);
    ASSERT_EQ(g.focus(), greeting.File1);
    ASSERT_EQ(greeting.File1->count(), 0);
    EXPECT_EQ(insideTopEdge(*greeting.File1), kFocusYellow);
    greeting.Command4->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(g.focus(), greeting.Command4);
    EXPECT_NE(insideTopEdge(*greeting.File1), kFocusYellow);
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
        QTest::keyClick(&g.game.pay(), Qt::Key_Escape);
        EXPECT_FALSE(g.game.pay().loaded());
        EXPECT_TRUE(g.game.machine().windowEnabled());
        ASSERT_NO_FATAL_FAILURE(g.activate(g.game.machine()));
        g.game.machine().Image3->setFocus();
    }
}

// Tab to PULL and Space: once the pull has ended the focus is on the bet button pressed
// last, never on the small payout table next in the chain; while a win is counted no
// button takes the focus, and it comes back to the bet button after.
TEST(Keyboard, AfterAPullTheFocusIsOnTheBetButtonPressedLast) {
    KeyboardGame g;
    g.playBob();
    windows::MachineWindow& machine = g.game.machine();
    ASSERT_NO_FATAL_FAILURE(g.activate(machine));
    ASSERT_EQ(g.focusName(), "MaxBET");
    const auto pullFromPull = [&](const char* pressed) {
        while (g.focusName() != "PULL") {
            g.key(Qt::Key_Tab);
        }
        g.key(Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !g.game.busy(); }, kHangMs));
        if (g.game.game().machine().session().countingUp) {
            EXPECT_EQ(g.focus(), nullptr) << "no button takes a press while a win counts";
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !g.game.game().machine().session().countingUp; }, kHangMs));
        }
        EXPECT_EQ(g.focusName(), pressed);
    };
    // Bob's machine holds no quota for a forced win; a win may still come of the draws.
    g.key(Qt::Key_Space);
    pullFromPull("MaxBET");
    g.key(Qt::Key_Tab);
    ASSERT_EQ(g.focusName(), "BET");
    g.key(Qt::Key_Space);
    pullFromPull("BET");
    // Alt and a letter press a button where the focus is and leave the focus there.
    QTest::keyClick(&machine, Qt::Key_M, Qt::AltModifier);
    QTest::keyClick(&machine, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !g.game.busy(); }, kHangMs));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !g.game.game().machine().session().countingUp; }, kHangMs));
    EXPECT_EQ(g.focusName(), "BET");
}

// S says the status, R the last result, Ctrl+M turns the sound off, and the best scores
// open from the Game menu and close with Esc.
TEST(Keyboard, TheStatusRepeatSoundAndScoresKeys) {
    KeyboardGame g;
    g.playBob();
    windows::MachineWindow& machine = g.game.machine();
    ASSERT_NO_FATAL_FAILURE(g.activate(machine));
    QTest::keyClick(&machine, Qt::Key_S);
    EXPECT_EQ(machine.herald->said().left(26), "Bank 100. Bet 0. No loan. ");
    QTest::keyClick(&machine, Qt::Key_R);
    EXPECT_EQ(machine.herald->said(), "No pull yet.");
    QTest::keySequence(&machine, QKeySequence(windows::MachineWindow::kSoundKey));
    EXPECT_EQ(machine.herald->said(), "Sound off.");
    EXPECT_FALSE(machine.sound->isChecked());

    QTest::keyClick(&machine, Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kHangMs));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.game.scores().isVisible(); }, kHangMs));
    EXPECT_FALSE(machine.windowEnabled()) << "the scores stand over the machine";
    ASSERT_NO_FATAL_FAILURE(g.activate(g.game.scores()));
    // No scores yet: the empty table has the focus and shows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.focus() == g.game.scores().Grid1; }, kHangMs))
        << g.focusName();
    EXPECT_EQ(insideTopEdge(*g.game.scores().Grid1), kFocusYellow);
    QTest::keyClick(&g.game.scores(), Qt::Key_Escape);
    EXPECT_FALSE(g.game.scores().loaded());
    EXPECT_TRUE(machine.windowEnabled());
}

TEST(Keyboard, ACloseAskedForDuringASpinIsHonouredWhenTheReelsStop) {
    KeyboardGame g;
    g.playBob();
    windows::MachineWindow& machine = g.game.machine();
    machine.Command5->click();
    machine.Command1->click();
    ASSERT_TRUE(g.game.busy());
    machine.close();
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
} // namespace ruftaslot::testing
