// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pay_table.h"
#include "forms/frm_ruftaslot.h"
#include "qt_game.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/qt_scale.h"
#include "windows/control_look.h"

#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <string>

namespace ruftaslot::testing {
namespace {

using engine::Symbol;
using toolkit::qt::chooseScale;
using toolkit::qt::Desktop;
using toolkit::qt::screenTwips;
using toolkit::qt::windowInside;

TEST(GameScale, LargestHalfStepThatFitsTheMachineWindowNeverBelowTheDesktopsScale) {
    // The machine window's client area and menu bar.
    const QSize machine = windowInside(forms::kMachineWidth, forms::kMachineHeight);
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

std::array<toolkit::PicturePtr, 4> colourStrips() {
    return {colourStrip(1, symbolColour), colourStrip(2, symbolColour),
            colourStrip(3, symbolColour), colourStrip(4, symbolColour)};
}

int centreOf(int cell) { return engine::cellTopTwips(cell) + engine::cellHeightTwips(cell) / 2; }

TEST(MachineWindow, ADesktopWindowWithItsClientAreaMenusAndControlsAtTheirTwips) {
    QtGame scene;
    scene.showReels(colourStrips(), {0, 0, 0, 0});
    windows::MachineWindow& window = scene.machine();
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
        const QWidget* control;
        QRect rect; // in its container
    } kCases[] = {
        {window.Command1, {296, 373, 93, 31}},
        {window.Command3, {133, 27, 108, 31}}, // inside Picture3
        {window.Label8, {520, 183, 65, 22}},
        {window.Picture1[3], {306, -2850, 78, 3174}}, // at stop 0
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(row.control->geometry(), row.rect) << row.control->objectName().toStdString();
    }
    EXPECT_EQ(window.Command3->parentWidget(), window.Picture3);
}

TEST(MachineWindow, ShowsLabelColoursAndKeepsThemInStep) {
    QtGame scene;
    scene.showReels(colourStrips(), {10, 10, 10, 10});
    const auto colourInside = [&](const QWidget& control) {
        // Just inside the border, left of any centred text.
        return scene.shot().pixelColor(scene.devicePoint(control, QPoint(4, 4)));
    };
    windows::MachineWindow& machine = scene.machine();
    EXPECT_EQ(colourInside(*machine.Label8), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(colourInside(*machine.controls().get<windows::Label>("Label1")),
              QColor(0x00, 0x00, 0xC0));
    // Transparent labels show what lies behind them.
    const QWidget& label18 = *machine.controls().get<windows::Label>("Label18");
    EXPECT_EQ(scene.shot().pixelColor(
                  scene.devicePoint(label18, QPoint(label18.width() - 1, label18.height() - 1))),
              windows::toQColor(forms::kFrmRuftaSlot.back));
}

TEST(MachineWindow, ReelWindowShowsTheCellsOfEachStopBetweenItsMasks) {
    QtGame scene;
    scene.showReels(colourStrips(), {37, 0, 25, 25});
    const QImage shot = scene.shot();
    for (const auto& row : kReelWindowCases) {
        for (int line = 0; line < 3; ++line) {
            const QColor seen = reelPixel(scene, shot, row.reel, centreOf(row.stop - line));
            EXPECT_EQ(seen.rgb(),
                      symbolColour(row.upperCentreLower[static_cast<std::size_t>(line)]))
                << "reel " << row.reel << " line " << line;
        }
    }
    // Above the reel window the upper mask, in front of the strip, covers it: with no
    // picture of its own, in its colour.
    const windows::Painted& reel = *scene.machine().Picture1[0];
    const int aboveWindow = (engine::kReelTop[37] - 1000) / forms::kTwipsPerPixel;
    const QPoint masked =
        scene.devicePoint(reel, QPoint(reel.width() / 2, -reel.y() + aboveWindow));
    EXPECT_EQ(shot.pixelColor(masked), windows::toQColor(forms::kDefaultBack));
}

TEST(MachineWindow, AReelMoveRedrawsItsPlace) {
    QtGame scene;
    scene.showReels(colourStrips(), {10, 10, 10, 10});
    scene.shot();
    windows::Painted& reel = *scene.machine().Picture1[0];
    reel.move(reel.x(), engine::kReelTop[20] / forms::kTwipsPerPixel);
    EXPECT_EQ(reelPixel(scene, scene.shot(), 1, centreOf(19)).rgb(),
              symbolColour(engine::cellSymbol(1, 19)));
}

TEST(MachineWindow, ClicksKeysAndMouseMovesReachTheHandlersOnlyWhileTheWindowTakesInput) {
    QtGame scene;
    scene.playBob();
    windows::MachineWindow& machine = scene.machine();
    QtGame::activate(machine);
    const auto bet = [&] { return machine.Label7->caption(); };
    QTest::mouseClick(machine.Command3, Qt::LeftButton);
    EXPECT_EQ(bet(), " 1");
    // A key presses a button as a click would, seen a moment after.
    QTest::keyClick(&machine, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bet() == " 2"; }, kHangMs)) << "Alt+B";
    machine.Command3->setFocus();
    QTest::keyClick(machine.Command3, Qt::Key_Space);
    EXPECT_EQ(bet(), " 3") << "Space";
    QTest::keyClick(machine.Command3, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bet() == " 4"; }, kHangMs)) << "Return";

    // While the reels spin the window looks the same and takes nothing.
    machine.setInputBlocked(true);
    EXPECT_TRUE(machine.Command3->isEnabled());
    QTest::mouseClick(machine.Command3, Qt::LeftButton);
    QTest::keyClick(&machine, Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(machine.Command3, Qt::Key_Space);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(), Qt::NoButton, {}, {});
    QApplication::sendEvent(machine.Image3, &move);
    EXPECT_FALSE(scene.game.pay().loaded()) << "the payout table stays shut";
    machine.setInputBlocked(false);
    machine.setWindowEnabled(false);
    QTest::mouseClick(machine.Command3, Qt::LeftButton);
    QTest::keyClick(machine.Command3, Qt::Key_Space);
    QTest::keyClick(machine.Command3, Qt::Key_Return);
    // A key the button took would have pressed it down until its click: none did.
    EXPECT_FALSE(machine.Command3->isDown());
    QApplication::processEvents();
    EXPECT_EQ(bet(), " 4");
    machine.setWindowEnabled(true);
    QApplication::sendEvent(machine.Image3, &move);
    EXPECT_TRUE(scene.game.pay().loaded()) << "the mouse over the small table opens it";
}

TEST(MachineWindow, TabGoesOverTheShownEnabledButtonsAndThePayoutTableInOneOrder) {
    QtGame scene;
    scene.playBob();
    windows::MachineWindow& machine = scene.machine();
    QtGame::activate(machine);
    ASSERT_NE(scene.focus(), nullptr);
    EXPECT_EQ(scene.focusName(), "MaxBET");
    EXPECT_EQ(scene.tabCycle(3), (std::vector<std::string>{"BET", "Payout table", "MaxBET"}));
    machine.Command1->setEnabled(true);
    for (auto* hold : machine.Command2) {
        hold->setVisible(true);
    }
    EXPECT_EQ(scene.tabCycle(8),
              (std::vector<std::string>{"BET", "PULL", "Payout table", "Hold reel 1", "Hold reel 2",
                                        "Hold reel 3", "Hold reel 4", "MaxBET"}));
    scene.key(Qt::Key_Backtab);
    EXPECT_EQ(scene.focusName(), "Hold reel 4");
}

TEST(GreetingWindow, TabOrderBeforeAndAfterTheRosterShows) {
    QtGame w;
    w.game.start();
    windows::GreetingWindow& greeting = w.game.greeting();
    QtGame::activate(greeting);
    EXPECT_EQ(w.focusName(), "Accept");
    EXPECT_EQ(w.tabCycle(3), (std::vector<std::string>{"Exit", "Notice", "Accept"}));
    w.key(Qt::Key_Space);
    // Accept disabled itself and gave the focus to the list; the disabled name box and
    // the notice behind the roster never have it.
    EXPECT_EQ(w.focusName(), "Registered players");
    EXPECT_EQ(w.tabCycle(4), (std::vector<std::string>{"Add New Player", "Remove Player", "Play",
                                                       "Registered players"}));
}

TEST(GreetingWindow, TheRosterMovesWithArrowsHomeEndAndADoubleClickPlays) {
    QtGame w;
    for (const char* name : {"ann.rft", "cy.rft"}) {
        QFile file(w.folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20, '\0'));
    }
    w.game.start();
    windows::GreetingWindow& greeting = w.game.greeting();
    greeting.Command1->click();
    windows::PlayerList& list = *greeting.File1;
    ASSERT_EQ(list.count(), 3);
    std::vector<std::string> chosen;
    const auto choice = [&] { chosen.push_back(greeting.Text2->text().toStdString()); };
    QtGame::activate(greeting);
    list.setFocus();
    // The focus makes the first entry current; Home on it chooses it.
    QTest::keyClick(&list, Qt::Key_Home);
    choice();
    const QRect second = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    choice();
    QTest::keyClick(&list, Qt::Key_Down);
    choice();
    QTest::keyClick(&list, Qt::Key_Home);
    choice();
    QTest::keyClick(&list, Qt::Key_End);
    choice();
    EXPECT_EQ(chosen, (std::vector<std::string>{"ann", "Bob", "cy", "ann", "cy"}));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(w.game.machine().loaded()) << "a double-click plays";
    EXPECT_EQ(w.game.state().SavedBank, 100);
}

// A bank of ten digits is shown whole, and crafted file names neither reverse nor
// break a row of the roster.
TEST(Windows, FiguresAreNeverCutAndCraftedNamesShowPlainly) {
    QtGame w;
    for (const char* name : {"tfr.\xE2\x80\xAElive.rft", "two\nrows.rft"}) {
        QFile file(w.folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    w.game.start();
    w.game.greeting().Command1->click();
    windows::PlayerList& list = *w.game.greeting().File1;
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "Bob.rft");
    EXPECT_EQ(list.item(1)->text(), "tfr.?live.rft");
    EXPECT_EQ(list.item(2)->text(), "two?rows.rft");

    w.playBob();
    windows::Label& bank = *w.machine().Label8;
    bank.setCaption(" 2147483632");
    EXPECT_LE(bank.fontMetrics().horizontalAdvance(bank.text()), bank.contentsRect().width());
    bank.setCaption(" 7");
    EXPECT_EQ(bank.font().pixelSize(), 16) << "a figure that fits keeps the designed size";
}

TEST(PayoutTable, NoCloseBoxNoTaskbarAndEscPressesDone) {
    QtGame w;
    windows::PayoutWindow& pay = w.openPayoutTable();
    ASSERT_TRUE(pay.isVisible());
    EXPECT_FALSE(pay.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(pay.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // Owned by the machine window, so it stays in front of it.
    ASSERT_NE(pay.windowHandle(), nullptr);
    EXPECT_EQ(pay.windowHandle()->transientParent(), w.machine().windowHandle());
    QtGame::activate(pay);
    QTest::keyClick(w.focus(), Qt::Key_Escape);
    EXPECT_FALSE(pay.loaded());
    EXPECT_TRUE(w.machine().windowEnabled());
}

// The table a screen reader reads lies over the payout picture and must not hide it.
TEST(PayoutTable, ThePictureShowsThroughTheTableLaidOverIt) {
    QtGame w;
    windows::PayoutWindow& pay = w.openPayoutTable();
    ASSERT_TRUE(pay.isVisible());
    ASSERT_TRUE(pay.table->isVisible());
    const QRect area(pay.Picture1->mapTo(&pay, QPoint(0, 0)), pay.Picture1->size());
    const QImage withTable = pay.grab(area).toImage();
    pay.table->hide();
    const QImage pictureAlone = pay.grab(area).toImage();
    pay.table->show();
    ASSERT_FALSE(pictureAlone.isNull());
    EXPECT_EQ(withTable, pictureAlone);
}

TEST(Windows, CloseGoesThroughTheWindowOnlyWhileItTakesInput) {
    QtGame w;
    w.playBob();
    windows::MachineWindow& machine = w.machine();
    machine.showMinimized();
    machine.showNormal();
    // The close box closes only while the window takes input.
    machine.setInputBlocked(true);
    machine.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(machine.loaded());
    EXPECT_TRUE(machine.isVisible());
    machine.setInputBlocked(false);
    machine.takeCloseRequest();
    machine.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(machine.loaded());
    EXPECT_FALSE(machine.isVisible());
}

// An unloaded window gives back its native window and backing store, and comes back
// as it was when shown again.
TEST(Windows, AnUnloadedWindowHoldsNothingOnTheDisplayUntilShownAgain) {
    QtGame w;
    w.game.start();
    windows::GreetingWindow& greeting = w.game.greeting();
    const QImage before = greeting.grab().toImage();
    ASSERT_NE(greeting.windowHandle(), nullptr);
    w.playBob(); // the machine window's load closes the greeting
    EXPECT_FALSE(greeting.isVisible());
    EXPECT_EQ(greeting.windowHandle(), nullptr);
    w.dialogs.answer(wagering::Answer::Yes);
    w.machine().mnunew->trigger(); // New Player shows the greeting again
    ASSERT_TRUE(greeting.isVisible());
    ASSERT_NE(greeting.windowHandle(), nullptr);
    EXPECT_EQ(greeting.grab().toImage().size(), before.size());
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
        QtGame w(row.area);
        w.game.start();
        const QRect greetingFrame = w.game.greeting().frameGeometry();
        w.playBob();
        w.machine().Image3->onMouseMove();
        QCoreApplication::processEvents();
        const struct {
            const windows::GameWindow* window;
            QRect frame;
        } kWindows[] = {{&w.machine(), w.machine().frameGeometry()},
                        {&w.game.pay(), w.game.pay().frameGeometry()},
                        {&w.game.greeting(), greetingFrame}};
        for (const auto& shown : kWindows) {
            const QRect frame = shown.frame;
            const forms::WindowDesign& design = shown.window->design();
            const QPoint table = row.area.topLeft() +
                                 QPoint(windows::pixels(design.left), windows::pixels(design.top));
            SCOPED_TRACE(std::string(design.name) + " in " + std::to_string(row.area.width()));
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
        toolkit::qt::QtDialogs dialogs([&w] { return w.game.frontWindow(); });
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
        EXPECT_LE(box.width(), w.machine().width()) << "no wider than the game";
    }
}

TEST(Windows, ClosingTheLastWindowEndsTheProgramOnceItsHandlerHasReturned) {
    QtGame w;
    w.playBob();
    int ends = 0;
    w.game.ending().onEnd = [&] { ++ends; };
    w.machine().Image3->onMouseMove();
    w.game.pay().unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
    // New Player: the greeting's load closes the machine window; the greeting stays.
    w.dialogs.answer(wagering::Answer::Yes);
    w.machine().mnunew->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
    w.game.greeting().unload();
    EXPECT_EQ(ends, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w.game.ending().ended());
}

TEST(ScreenReaders, ControlsHaveRolesNamesAndTheReelsTellWhatTheyShow) {
    QtGame scene;
    scene.playBob();
    windows::MachineWindow& machine = scene.machine();
    const struct {
        const QWidget* control;
        QAccessible::Role role;
        const char* name;
        const char* description;
    } kCases[] = {
        {machine.Command5, QAccessible::Button, "MaxBET", ""},
        {machine.Command2[0], QAccessible::Button, "Hold reel 1", ""},
        {machine.Label8, QAccessible::StaticText, "Bank 100 coins", ""},
        {machine.Label7, QAccessible::StaticText, "Bet 0 coins", ""},
        {machine.Label17, QAccessible::StaticText, "Hit rate 0", ""},
        {machine.Label2, QAccessible::StaticText, "", ""}, // "Winner", unlit
        {machine.herald, QAccessible::Notification, "", ""},
        {machine.Picture1[1], QAccessible::Graphic, "Reel 2: Upper Ace, centre Jackpot, lower Bar",
         ""},
        {machine.Picture3, QAccessible::Client, "", ""},
        {machine.Image3, QAccessible::Graphic, "Payout table", ""},
    };
    for (const auto& row : kCases) {
        const std::string name = row.control->objectName().toStdString();
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(row.control));
        ASSERT_NE(face, nullptr) << name;
        EXPECT_EQ(face->role(), row.role) << name;
        EXPECT_EQ(face->text(QAccessible::Name), row.name) << name;
        EXPECT_EQ(face->text(QAccessible::Description), row.description) << name;
    }
    // Decoration is left out: the cabinet, rules, frames and the captions of figures.
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(machine.client());
    ASSERT_NE(client, nullptr);
    for (const QWidget* decoration :
         {machine.controls().find("Picture6"), machine.controls().find("Line1"),
          machine.controls().find("Label18"), machine.controls().find("Label9"),
          machine.controls().find("Image2(0)")}) {
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(decoration));
        EXPECT_EQ(client->indexOfChild(face), -1) << decoration->objectName().toStdString();
    }
    bool bankFound = false;
    for (int i = 0; i < client->childCount(); ++i) {
        bankFound = bankFound || client->child(i)->object() == machine.Label8;
    }
    EXPECT_TRUE(bankFound) << "a figure is still there";
    // "Your Bankrupt" lies behind the reels: not shown while they are.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(machine.Label15)->state().invisible);
    // A reel is as tall as its window shows it, not as its whole strip.
    const QRect reel = QAccessible::queryAccessibleInterface(machine.Picture1[2])->rect();
    EXPECT_EQ(reel.height(), machine.Picture7->y() - machine.Picture2->geometry().bottom() - 1);
    EXPECT_EQ(reel.top(), machine.mapToGlobal(machine.Picture2->geometry().bottomLeft()).y() +
                              machine.client()->y() + 1);

    // After an action the herald says what happened, and a screen reader hears it as
    // the notification shown anew.
    machine.Command5->click();
    machine.Command2[0]->setVisible(true);
    machine.Command2[0]->click();
    EXPECT_EQ(machine.herald->said(), "Reel 1 held.");
    QAccessibleInterface* herald = QAccessible::queryAccessibleInterface(machine.herald);
    EXPECT_EQ(herald->text(QAccessible::Name), "Reel 1 held.");

    // The full payout table is a table to a screen reader, with the focus when it opens:
    // every pay of every symbol, highest four of a kind first, then Wild and Double.
    machine.Image3->onClick();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(scene.game.pay().table);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_FALSE(table->state().invisible);
    EXPECT_TRUE(scene.game.pay().table->hasFocus() ||
                scene.game.pay().focusWidget() == scene.game.pay().table);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    int pays = 0;
    for (const engine::Evaluator& evaluator : engine::kEvaluators) {
        pays += evaluator.payoutCount;
    }
    EXPECT_EQ(cells->rowCount(), pays + 2);
    EXPECT_EQ(cells->columnDescription(1), "Reels matched");
    const auto row = [&](int at) {
        std::string text;
        for (int column = 0; column < 3; ++column) {
            text += (column > 0 ? " | " : "") +
                    cells->cellAt(at, column)->text(QAccessible::Name).toStdString();
        }
        return text;
    };
    EXPECT_EQ(row(0), "Jackpot | Four of a kind | 500");
    EXPECT_EQ(row(1), "Jackpot | Three of a kind | 200");
    std::vector<std::string> rows;
    for (int at = 0; at < cells->rowCount(); ++at) {
        rows.push_back(row(at));
    }
    for (const char* small : {"Cherry | Reel 1 | 2", "Cherry | Reels 1 and 4 | 2",
                              "Bar | Reels 1, 2 and 4 | 2", "Cross | Two of a kind | 6"}) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), small), rows.end()) << small;
    }
    EXPECT_EQ(rows[rows.size() - 2], "Wild | Reel 4 only | Stands in for every symbol");
    EXPECT_EQ(rows.back(),
              "Double | Reel 4 only | Doubles every win on its line but four of a kind");
}

} // namespace
} // namespace ruftaslot::testing
