// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

#include "forms/frm_greeting.h"
#include "forms/frm_pay.h"
#include "forms/frm_ruftaslot.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace ruftaslot::testing {
namespace {

using GameWindow = GameFixture;

// Each control is changed away from its design, then unload and load must put every one back,
// including both timer intervals.
TEST_F(GameWindow, EachLoadStartsFromTheDesign) {
    openMachine();
    machine.Image4->setVisible(true);
    machine.Label8->setCaption(" 250");
    machine.Command1->setEnabled(true);
    machine.Timer1->setInterval(0);
    machine.unload();
    machine.load();
    EXPECT_FALSE(shown(machine.Image4));
    EXPECT_EQ(machine.Label8->caption(), " 0");
    EXPECT_FALSE(machine.Command1->isEnabled());
    EXPECT_EQ(machine.Timer1->interval(), 250);
    EXPECT_EQ(machine.Timer2->interval(), 0);
}

// A real mouse click on BET reaches it only while the window takes input. The first click, with no
// coins, opens No Money, and the queued No declines the loan. Blocked input, a disabled window and
// a hidden container must each keep the count at one box.
TEST_F(GameWindow, ClicksReachOnlyAWindowThatTakesInput) {
    openMachine();
    const auto click = [this] { QTest::mouseClick(machine.Command3, Qt::LeftButton); };
    dialogs.answer(wagering::Answer::No); // the loan offer of a player with no coins
    click();
    EXPECT_EQ(titles(), std::vector<std::string>{"No Money"});
    machine.setInputBlocked(true);
    click();
    machine.setInputBlocked(false);
    machine.setWindowEnabled(false); // as while the payout table holds it
    click();
    machine.setWindowEnabled(true);
    machine.Picture3->setVisible(false); // its container
    // Even a direct click on a button inside a hidden container must not go through.
    machine.Command3->click();
    EXPECT_EQ(titles().size(), 1U);
}

// A close while input is blocked is kept and handed over once when input returns. A close while
// the window is disabled is dropped and not remembered.
TEST_F(GameWindow, TheCloseBoxWaitsOutBlockedInputAndIsRefusedWhileDisabled) {
    openMachine();
    machine.setInputBlocked(true);
    machine.userClose();
    EXPECT_TRUE(machine.loaded());
    machine.setInputBlocked(false);
    EXPECT_TRUE(machine.takeCloseRequest()) << "remembered, once";
    EXPECT_FALSE(machine.takeCloseRequest());
    machine.setWindowEnabled(false);
    machine.userClose();
    EXPECT_TRUE(machine.loaded());
    EXPECT_FALSE(machine.takeCloseRequest());
    machine.setWindowEnabled(true);
    machine.userClose();
    EXPECT_FALSE(machine.loaded());
}

// Moving the mouse over the small payout table opens the full table, which takes input from the
// machine. Escape is ignored while the table's input is blocked.
TEST_F(GameWindow, EscPressesDoneOnlyWhileItWouldTakeTheClick) {
    openMachine();
    windows::PayoutWindow& pay = game.pay();
    machine.Image3->onMouseMove();
    ASSERT_TRUE(pay.loaded());
    EXPECT_FALSE(machine.takesInput());
    pay.setInputBlocked(true);
    QTest::keyClick(&pay, Qt::Key_Escape);
    EXPECT_TRUE(pay.loaded());
    pay.setInputBlocked(false);
    QTest::keyClick(&pay, Qt::Key_Escape);
    EXPECT_FALSE(pay.loaded());
    EXPECT_TRUE(machine.takesInput());
}

TEST_F(GameWindow, WindowsHaveTheirDesignedClientAreasMenusAndTabOrder) {
    openMachine();
    // At 15 twips per pixel, 6690 / 15 = 446 and 4140 / 15 = 276.
    EXPECT_EQ(game.greeting().client()->size(), QSize(446, 276)); // 6690 x 4140 twips
    EXPECT_EQ(game.pay().client()->size(), QSize(611, 392));      // 9165 x 5880 twips
    EXPECT_EQ(machine.client()->size(), QSize(642, 417));
    // The payout table's Done button lies wholly inside the client area.
    EXPECT_LE(game.pay().Command1->geometry().bottom(), game.pay().client()->height());
    const QList<QAction*> titlesShown = machine.menuBar()->actions();
    ASSERT_EQ(titlesShown.size(), 2);
    EXPECT_EQ(titlesShown[0]->text(), "&Game");
    EXPECT_EQ(machine.mnuexit->text(), "e&Xit");
    EXPECT_EQ(machine.mnumhelp->text(), "&Help");
    EXPECT_EQ(machine.Command2[2]->parentWidget(), machine.Picture3);
    // Hold 1-4, MaxBET, BET, PULL, then the small payout table.
    machine.Command2[0]->setVisible(true);
    // The focus walk starts at the first Hold button, which is made visible first.
    QWidget* at = machine.Command2[0];
    const std::vector<QWidget*> order = {
        machine.Command2[1], machine.Command2[2], machine.Command2[3], machine.Command5,
        machine.Command3,    machine.Command1,    machine.Image3};
    for (QWidget* next : order) {
        at = at->nextInFocusChain();
        // Widgets that never take focus, such as labels and pictures, are stepped over so only
        // focusable controls are compared.
        while (at->focusPolicy() == Qt::NoFocus) {
            at = at->nextInFocusChain();
        }
        EXPECT_EQ(at, next) << next->objectName().toStdString();
    }
}

// The roster lists the regular files Play opens by their names: no folder, no link,
// no other extension, no case but the one Play writes.
TEST_F(GameWindow, ThePlayerListShowsPlayableRegularFilesSortedWithoutRegardToCase) {
    // Decoys: a folder named like a player file, an upper-case extension, a longer extension, a
    // machine file and a link. Only Alice, bob and carl must remain, sorted without regard to
    // case.
    std::filesystem::create_directories(folder.path() + "/sub.rft");
    for (const char* name :
         {"bob.rft", "Alice.rft", "Carla.RFT", "carl.rft", "Reel.rfm", "dave.rftx"}) {
        std::ofstream(folder.path() + "/" + name) << "x";
    }
    std::filesystem::create_symlink("bob.rft", folder.path() + "/linked.rft");
    startAndAccept();
    EXPECT_EQ(greeting.File1->files(),
              (std::vector<std::string>{"Alice.rft", "bob.rft", "carl.rft"}));
    EXPECT_EQ(greeting.File1->count(), 3);
}

} // namespace
} // namespace ruftaslot::testing
