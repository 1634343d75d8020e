// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frm_greeting.h"
#include "forms/frm_pay.h"
#include "forms/frm_ruftaslot.h"
#include "machine_scene.h"
#include "toolkit/file_list.h"
#include "toolkit/qt/qt_dialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ruftaslot::toolkit::qt {
namespace {

using engine::Symbol;

TEST(GameScale, LargestHalfStepThatFitsTheMachineWindowNeverBelowTheDesktopsScale) {
    // The machine window's client area and menu bar.
    const QSize machine = windowInside(forms::FrmRuftaSlot::kWidth, forms::FrmRuftaSlot::kHeight);
    ASSERT_EQ(machine, QSize(642, 436));
    const struct {
        int width, height; // the free area in device pixels
        double desktop;    // the desktop's own scale
        double scale;
    } kCases[] = {
        {640, 480, 1, 1},      {800, 600, 1, 1},     {1024, 768, 1, 1.5},   {1366, 768, 1, 1.5},
        {1366, 720, 1, 1.5},   {1280, 1024, 1, 1.5}, {1600, 900, 1, 1.5},   {1920, 1080, 1, 2},
        {1920, 1040, 1, 2},    {1920, 950, 1, 2},    {1920, 900, 1, 1.5},   {2560, 1440, 1, 3},
        {3840, 2160, 1, 4.5},  {1920, 1080, 1.5, 2}, {1366, 768, 1.5, 1.5}, {800, 600, 1.25, 1.25},
        {1920, 1080, 1.25, 2}, {3840, 2160, 2, 4.5}, {2560, 1600, 2, 3},    {1280, 800, 2, 2},
    };
    for (const auto& row : kCases) {
        const Desktop desktop{QRect(0, 0, static_cast<int>(row.width / row.desktop),
                                    static_cast<int>(row.height / row.desktop)),
                              row.desktop};
        EXPECT_EQ(chooseScale(machine, desktop), row.scale)
            << row.width << "x" << row.height << " at " << row.desktop;
    }
    // The game's screen is the desktop at its scale, as far as 640 x 480 pixels reach.
    EXPECT_EQ(screenTwips({960, 520}), QSize(9600, 7200));
    EXPECT_EQ(screenTwips({600, 400}), QSize(9000, 6000));
}

QRgb symbolColour(Symbol symbol) {
    return qRgb(20 + 19 * static_cast<int>(symbol), 255 - 20 * static_cast<int>(symbol), 90);
}

std::array<PicturePtr, 4> colourStrips() {
    return {colourStrip(1, symbolColour), colourStrip(2, symbolColour),
            colourStrip(3, symbolColour), colourStrip(4, symbolColour)};
}

int centreOf(int cell) { return engine::cellTopTwips(cell) + engine::cellHeightTwips(cell) / 2; }

TEST(MachineWindow, ADesktopWindowWithItsClientAreaMenusAndControlsAtTheirTwips) {
    MachineScene scene;
    scene.load(colourStrips(), {0, 0, 0, 0});
    QtFormWindow& window = scene.window();
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "RuftaSlot");
    // Minimise and close, no maximise; a fixed size the user cannot drag.
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // 648 x 460 pixels less a 3-pixel border, an 18-pixel title and a 19-pixel menu bar.
    EXPECT_EQ(window.client()->size(), QSize(642, 417));
    ASSERT_NE(window.menuBar(), nullptr);
    const auto titles = window.menuBar()->actions();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->text(), "&Game");
    EXPECT_EQ(titles[1]->menu()->actions()[0]->text(), "&About");
    const struct {
        const Control* control;
        QRect rect; // in its container
    } kCases[] = {
        {scene.machine.Command1, {296, 373, 93, 31}},
        {scene.machine.Command3, {133, 27, 108, 31}}, // inside Picture3
        {scene.machine.Label8, {520, 183, 65, 22}},
        {scene.machine.Picture1[3], {306, -2850, 78, 3174}}, // at stop 0
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(scene.widget(*row.control).geometry(), row.rect) << row.control->name();
    }
    EXPECT_EQ(scene.widget(*scene.machine.Command3).parentWidget(),
              &scene.widget(*scene.machine.Picture3));
}

TEST(MachineWindow, ShowsLabelColoursAndKeepsThemInStep) {
    MachineScene scene;
    scene.load(colourStrips(), {10, 10, 10, 10});
    const auto colourInside = [&](const Control& control) {
        // Just inside the border, left of any centred text.
        return scene.shot().pixelColor(scene.devicePoint(control, QPoint(4, 4)));
    };
    EXPECT_EQ(colourInside(*scene.machine.Label8), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(colourInside(*scene.machine.Label1), QColor(0x00, 0x00, 0xC0));
    scene.machine.Label2->setBackColor(Color{0xFF0000});
    EXPECT_EQ(colourInside(*scene.machine.Label2), QColor(0xFF, 0x00, 0x00));
    // Transparent labels show what lies behind them.
    const QWidget& label18 = scene.widget(*scene.machine.Label18);
    EXPECT_EQ(scene.shot().pixelColor(scene.devicePoint(
                  *scene.machine.Label18, QPoint(label18.width() - 1, label18.height() - 1))),
              toQColor(scene.machine.backColor()));
}

TEST(MachineWindow, ReelWindowShowsTheCellsOfEachStopBetweenItsMasks) {
    MachineScene scene;
    scene.load(colourStrips(), {37, 0, 25, 25});
    const QImage shot = scene.shot();
    for (const auto& row : kReelWindowCases) {
        for (int line = 0; line < 3; ++line) {
            const QColor seen = reelPixel(scene, shot, row.reel, centreOf(row.stop - line));
            EXPECT_EQ(seen.rgb(),
                      symbolColour(row.upperCentreLower[static_cast<std::size_t>(line)]))
                << "reel " << row.reel << " line " << line;
        }
    }
    // Above the reel window the upper mask, in front of the strip, covers it.
    const Control& reel = *scene.machine.Picture1[0];
    const int aboveWindow = (engine::kReelTop[37] - 1000) / kTwipsPerPixel;
    const QPoint masked = scene.devicePoint(
        reel, QPoint(scene.widget(reel).width() / 2, -scene.widget(reel).y() + aboveWindow));
    EXPECT_EQ(shot.pixelColor(masked), toQColor(scene.machine.Picture2->backColor()));
}

TEST(MachineWindow, AReelMoveRedrawsItsPlace) {
    MachineScene scene;
    scene.load(colourStrips(), {10, 10, 10, 10});
    scene.shot();
    scene.machine.Picture1[0]->setTop(engine::kReelTop[20]);
    EXPECT_EQ(reelPixel(scene, scene.shot(), 1, centreOf(19)).rgb(),
              symbolColour(engine::cellSymbol(1, 19)));
}

// Only a hang reaches this: a loaded machine may be slow to show a window.
constexpr int kHangMs = 60000;

void activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangMs));
}

TEST(MachineWindow, ClicksKeysAndMouseMovesReachTheHandlersOnlyWhileTheWindowTakesInput) {
    MachineScene scene;
    scene.load(colourStrips(), {0, 0, 0, 0});
    activate(scene.window());
    int bets = 0;
    int pulls = 0;
    int moves = 0;
    scene.machine.Command3->onClick = [&] { ++bets; };
    scene.machine.Command1->onClick = [&] { ++pulls; };
    scene.machine.Image3->onMouseMove = [&] { ++moves; };
    QWidget& bet = scene.widget(*scene.machine.Command3);
    QTest::mouseClick(&bet, Qt::LeftButton);
    QTest::mouseClick(&scene.widget(*scene.machine.Command1), Qt::LeftButton); // disabled
    EXPECT_EQ(bets, 1);
    EXPECT_EQ(pulls, 0);
    // A key presses a button as a click would, seen a moment after.
    QTest::keyClick(&scene.window(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bets == 2; }, kHangMs)) << "Alt+B";
    bet.setFocus();
    QTest::keyClick(&bet, Qt::Key_Space);
    EXPECT_EQ(bets, 3) << "Space";
    QTest::keyClick(&bet, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bets == 4; }, kHangMs)) << "Return";
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(), Qt::NoButton, {}, {});
    QApplication::sendEvent(&scene.widget(*scene.machine.Image3), &move);
    EXPECT_EQ(moves, 1);

    // While the reels spin the window looks the same and takes nothing.
    scene.machine.setInputBlocked(true);
    EXPECT_TRUE(bet.isEnabled());
    QTest::mouseClick(&bet, Qt::LeftButton);
    QTest::keyClick(&scene.window(), Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(&bet, Qt::Key_Space);
    scene.machine.setInputBlocked(false);
    scene.machine.setEnabled(false);
    QTest::mouseClick(&bet, Qt::LeftButton);
    QTest::keyClick(&bet, Qt::Key_Space);
    QTest::keyClick(&bet, Qt::Key_Return);
    // A key the button took would have pressed it down until its click: none did.
    EXPECT_FALSE(static_cast<QPushButton&>(bet).isDown());
    QApplication::processEvents();
    EXPECT_EQ(bets, 4);
}

// The names the focus goes over in `presses` presses of Tab, from where it stands.
std::vector<std::string> tabCycle(int presses) {
    std::vector<std::string> names;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names.push_back(QApplication::focusWidget()->accessibleName().toStdString());
    }
    return names;
}

TEST(MachineWindow, TabGoesOverTheShownEnabledButtonsAndThePayoutTableInOneOrder) {
    MachineScene scene;
    scene.load(colourStrips(), {0, 0, 0, 0});
    activate(scene.window());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "MaxBET");
    EXPECT_EQ(tabCycle(3), (std::vector<std::string>{"BET", "Payout table", "MaxBET"}));
    scene.machine.Command1->setEnabled(true);
    for (auto* hold : scene.machine.Command2) {
        hold->setVisible(true);
    }
    EXPECT_EQ(tabCycle(8),
              (std::vector<std::string>{"BET", "PULL", "Payout table", "Hold reel 1", "Hold reel 2",
                                        "Hold reel 3", "Hold reel 4", "MaxBET"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Hold reel 4");
}

struct Windows {
    QtTimerHost timers;
    Screen screen{timers};
    QtPictures pictures;
    QtDisplay display{screen, pictures};
    forms::FrmGreeting greeting{screen};
    forms::FrmRuftaSlot machine{screen};
    forms::FrmPay pay{screen};
};

TEST(GreetingWindow, TabOrderBeforeAndAfterTheRosterShows) {
    Windows w;
    w.greeting.show();
    QtFormWindow& window = *w.display.windowOf(w.greeting);
    activate(window);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Accept");
    EXPECT_EQ(tabCycle(3), (std::vector<std::string>{"Exit", "Notice", "Accept"}));
    w.greeting.Command1->setEnabled(false);
    w.greeting.Command2->setEnabled(false);
    for (Control* control : std::initializer_list<Control*>{
             w.greeting.Frame1, w.greeting.File1, w.greeting.Command4, w.greeting.Command5,
             w.greeting.Command6, w.greeting.Text2}) {
        control->setVisible(true);
    }
    // Disabling the focused button moved the focus on; the disabled name box never has it.
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Notice");
    EXPECT_EQ(tabCycle(5), (std::vector<std::string>{"Registered players", "Add New Player",
                                                     "Remove Player", "Play", "Notice"}));
}

TEST(GreetingWindow, TheRosterMovesWithArrowsHomeEndAndADoubleClickPlays) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"ann.rft", "bob.rft", "cy.rft"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Windows w;
    w.greeting.show();
    w.greeting.Frame1->setVisible(true);
    w.greeting.File1->setVisible(true);
    w.greeting.File1->setPath(folder.path().toStdString());
    std::vector<std::string> clicked;
    int doubleClicks = 0;
    w.greeting.File1->onClick = [&] { clicked.push_back(w.greeting.File1->selectedName()); };
    w.greeting.File1->onDblClick = [&] { ++doubleClicks; };
    auto& list =
        static_cast<QListWidget&>(*w.display.windowOf(w.greeting)->widgetOf(*w.greeting.File1));
    ASSERT_EQ(list.count(), 3);
    activate(*w.display.windowOf(w.greeting));
    list.setFocus();
    // The focus makes the first entry current; Home on it chooses it.
    QTest::keyClick(&list, Qt::Key_Home);
    const QRect second = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Home);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(clicked,
              (std::vector<std::string>{"ann.rft", "bob.rft", "cy.rft", "ann.rft", "cy.rft"}));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(w.greeting.File1->selectedName(), "bob.rft");
    // A new reading of the folder shows its files with nothing selected.
    w.greeting.File1->refresh();
    EXPECT_EQ(list.selectedItems().size(), 0);
}

// A bank of ten digits is shown whole, and crafted file names neither reverse nor
// break a row of the roster.
TEST(Windows, FiguresAreNeverCutAndCraftedNamesShowPlainly) {
    Windows w;
    w.machine.show();
    w.machine.Label8->setCaption(" 2147483632");
    auto& bank = static_cast<QLabel&>(*w.display.windowOf(w.machine)->widgetOf(*w.machine.Label8));
    EXPECT_LE(bank.fontMetrics().horizontalAdvance(bank.text()), bank.contentsRect().width());
    w.machine.Label8->setCaption(" 7");
    EXPECT_EQ(bank.font().pixelSize(), 16) << "a figure that fits keeps the designed size";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"tfr.\xE2\x80\xAElive.rft", "two\nrows.rft"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    w.greeting.show();
    w.greeting.Frame1->setVisible(true);
    w.greeting.File1->setVisible(true);
    w.greeting.File1->setPath(folder.path().toStdString());
    auto& list =
        static_cast<QListWidget&>(*w.display.windowOf(w.greeting)->widgetOf(*w.greeting.File1));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), "tfr.?live.rft");
    EXPECT_EQ(list.item(1)->text(), "two?rows.rft");
}

TEST(PayoutTable, NoCloseBoxNoTaskbarAndEscPressesDone) {
    Windows w;
    w.machine.show();
    w.pay.show();
    QtFormWindow& window = *w.display.windowOf(w.pay);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // Owned by the machine window, so it stays in front of it.
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->transientParent(),
              w.display.windowOf(w.machine)->windowHandle());
    int done = 0;
    w.pay.Command1->onClick = [&] { ++done; };
    activate(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(done, 1);
}

TEST(Windows, MinimiseRestoreAndCloseGoBothWays) {
    Windows w;
    w.machine.show();
    QtFormWindow& window = *w.display.windowOf(w.machine);
    int resizes = 0;
    int unloads = 0;
    w.machine.onResize = [&] { ++resizes; };
    w.machine.onUnload = [&] { ++unloads; };
    window.showMinimized();
    EXPECT_EQ(w.machine.windowState(), WindowState::Minimized);
    window.showNormal();
    EXPECT_EQ(w.machine.windowState(), WindowState::Normal);
    EXPECT_EQ(resizes, 2) << "the resize handler follows the window's real state";
    w.machine.setWindowState(WindowState::Minimized);
    EXPECT_TRUE(window.isMinimized());
    w.machine.setWindowState(WindowState::Normal);
    EXPECT_FALSE(window.isMinimized());

    // The close box closes only while the window takes input.
    w.machine.setInputBlocked(true);
    window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(window.isVisible());
    w.machine.setInputBlocked(false);
    window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(window.isVisible());
}

// An unloaded form's window gives back its native window and backing store, and comes
// back as it was when the form is shown again.
TEST(Windows, AnUnloadedFormsWindowHoldsNothingOnTheDisplayUntilShownAgain) {
    Windows w;
    w.machine.show(); // the program goes on while the greeting is away
    w.greeting.show();
    QtFormWindow& window = *w.display.windowOf(w.greeting);
    const QImage before = window.grab().toImage();
    ASSERT_NE(window.windowHandle(), nullptr);
    w.greeting.unload();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowHandle(), nullptr);
    w.greeting.show();
    ASSERT_TRUE(window.isVisible());
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.grab().toImage(), before);
}

// A desktop's free area below a panel, smaller than the machine window: each window's
// frame stands inside it, at the table's place where that fits, and a box over the
// game wraps its prompt rather than reaching across the desktop.
TEST(Windows, StandInsideTheDesktopsFreeAreaMovedInOnlyAsFarAsNeeded) {
    const struct {
        QRect area;
        bool roomy; // every window fits to the right of and below its table place
    } kCases[] = {{QRect(0, 30, 1200, 900), true}, {QRect(10, 30, 600, 400), false}};
    for (const auto& row : kCases) {
        QtTimerHost timers;
        Screen screen{timers};
        QtPictures pictures;
        QtDisplay display{screen, pictures, row.area};
        forms::FrmRuftaSlot machine{screen};
        forms::FrmPay pay{screen};
        forms::FrmGreeting greeting{screen};
        machine.show();
        pay.show();
        greeting.show();
        QCoreApplication::processEvents();
        for (const Form* form : {static_cast<const Form*>(&machine), static_cast<const Form*>(&pay),
                                 static_cast<const Form*>(&greeting)}) {
            const QtFormWindow& window = *display.windowOf(*form);
            const QRect frame = window.frameGeometry();
            const QPoint table =
                row.area.topLeft() + QPoint(pixels(form->left()), pixels(form->top()));
            SCOPED_TRACE(form->name() + " in " + std::to_string(row.area.width()));
            // Along each side: inside where it fits, else its top or left edge shows.
            if (frame.width() <= row.area.width()) {
                EXPECT_GE(frame.left(), row.area.left());
                EXPECT_LE(frame.right(), row.area.right());
            } else {
                EXPECT_EQ(frame.left(), row.area.left());
            }
            if (frame.height() <= row.area.height()) {
                EXPECT_GE(frame.top(), row.area.top());
                EXPECT_LE(frame.bottom(), row.area.bottom());
            } else {
                EXPECT_EQ(frame.top(), row.area.top());
            }
            if (row.roomy) {
                // The machine window's table place lies above and left of the desktop.
                EXPECT_EQ(frame.topLeft(), QPoint(std::max(table.x(), row.area.left()),
                                                  std::max(table.y(), row.area.top())));
            }
        }
        QtDialogs dialogs([&display] { return display.frontWindow(); });
        QRect box;
        QTimer::singleShot(0, [&box] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                box = shown->frameGeometry();
                shown->close();
            }
        });
        std::string prompt;
        for (int i = 0; i < 8; ++i) {
            prompt += "The loan office lends up to 500 coins and takes a tenth of each win. ";
        }
        dialogs.input(prompt, "Loan", "");
        EXPECT_GT(box.width(), 0) << "the box showed";
        EXPECT_LE(box.width(), display.windowOf(machine)->width()) << "no wider than the game";
    }
}

TEST(Windows, ClosingTheLastWindowEndsTheProgramOnceItsHandlerHasReturned) {
    Windows w;
    w.greeting.show();
    w.pay.show();
    int ends = 0;
    // The program's own end handler quits the application; count instead.
    w.screen.onEnd = [&] { ++ends; };
    w.pay.unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
    w.greeting.userClose();
    EXPECT_EQ(ends, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w.screen.ended());
}

TEST(ScreenReaders, ControlsHaveRolesNamesAndTheReelsTellWhatTheyShow) {
    MachineScene scene;
    scene.load(colourStrips(), {0, 0, 0, 0});
    scene.machine.Label8->setCaption(" 250");
    scene.machine.Picture1[1]->setAccessibleDescription("Upper Ace, centre Jackpot, lower Bar");
    const struct {
        const Control* control;
        QAccessible::Role role;
        const char* name;
        const char* description;
    } kCases[] = {
        {scene.machine.Command5, QAccessible::Button, "MaxBET", ""},
        {scene.machine.Command2[0], QAccessible::Button, "Hold reel 1", "Hold"},
        {scene.machine.Label8, QAccessible::StaticText, "Bank", "250"},
        {scene.machine.Label18, QAccessible::StaticText, "Your Hit Rate", ""},
        {scene.machine.Picture1[1], QAccessible::Graphic, "Reel 2",
         "Upper Ace, centre Jackpot, lower Bar"},
        {scene.machine.Picture3, QAccessible::Pane, "Button panel", ""},
        {scene.machine.Image3, QAccessible::Graphic, "Payout table", ""},
        {scene.machine.Line1, QAccessible::Separator, "Rule under Bank", ""},
    };
    for (const auto& row : kCases) {
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(&scene.widget(*row.control));
        ASSERT_NE(face, nullptr) << row.control->name();
        EXPECT_EQ(face->role(), row.role) << row.control->name();
        EXPECT_EQ(face->text(QAccessible::Name), row.name) << row.control->name();
        EXPECT_EQ(face->text(QAccessible::Description), row.description) << row.control->name();
    }
}

} // namespace
} // namespace ruftaslot::toolkit::qt
