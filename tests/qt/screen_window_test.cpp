/*
 * Tests the Qt screen window that draws the game's forms: the scale it picks, where forms and
 * controls sit, the colours it paints, how reel strips are placed and masked, how clicks, keys and
 * moves reach handlers, the title-bar buttons, window stacking, file list clicks, the program's
 * end and the area a moving reel repaints. Most tests load a MachineScene with flat colour strips,
 * so the colour of one pixel names the symbol under it. The tests that build a scene with 2
 * multiply window coordinates by 2 to read pixels of a grab. The rest use Windows, a bare screen
 * with only a greeting and a payout form.
 */
#include "forms/frm_greeting.h"
#include "forms/frm_pay.h"
#include "machine_scene.h"
#include "toolkit/file_list.h"
#include "toolkit/qt/painting.h"

#include <QFile>
#include <QTemporaryDir>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace ruftaslot::toolkit::qt {
namespace {

using engine::Symbol;

// The height alone separates 1920 x 1040, which still takes 2, from 1920 x 990, which falls back
// to 1.
TEST(ScreenScale, LargestWholeFactorThatFitsTheDesktop) {
    const struct {
        int width, height, scale;
    } kCases[] = {
        {640, 480, 1},   {1024, 768, 1}, {1280, 1024, 2}, {1920, 1080, 2},
        {1920, 1040, 2}, {1920, 990, 1}, {3840, 2160, 4},
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(QtScreenWindow::chooseScale({row.width, row.height}), row.scale)
            << row.width << "x" << row.height;
    }
}

// Red rises by 19 and green falls by 20 for each step of the symbol's index, so different symbols
// get different exact colours: index 2 gives (58, 215, 90).
QRgb symbolColour(Symbol symbol) {
    return qRgb(20 + 19 * static_cast<int>(symbol), 255 - 20 * static_cast<int>(symbol), 90);
}

// colourStrip names reel 4's strip strip-b and the others strip-a.
std::array<PicturePtr, 4> colourStrips() {
    return {colourStrip(1, symbolColour), colourStrip(2, symbolColour),
            colourStrip(3, symbolColour), colourStrip(4, symbolColour)};
}

// Expected rects are in client pixels and are moved by the client's top-left before comparing. A
// control inside a container adds the container's offset. A reel's top far above the client shows
// that only a part of its strip lies in view.
TEST(MachineWindow, SitsAtItsPlaceWithItsControlsAtTheirTwips) {
    MachineScene scene;
    scene.load(colourStrips(), {0, 0, 0, 0});
    // 648 x 460 pixels pushed three pixels past the top-left corner; the client area
    // begins below the title and menu bars.
    EXPECT_EQ(scene.window.frameRect(scene.machine), QRectF(-3, -3, 648, 460));
    const QPointF client = scene.window.clientRect(scene.machine).topLeft();
    EXPECT_EQ(client, QPointF(0, QtScreenWindow::kCaption + QtScreenWindow::kMenuBar));
    const struct {
        const Control* control;
        QRectF rect;
    } kCases[] = {
        {scene.machine.Command1, {296, 373, 93, 31}},
        {scene.machine.Command3, {50 + 133, 346 + 27, 108, 31}}, // inside Picture3
        {scene.machine.Label8, {520, 183, 65, 22}},
        {scene.machine.Picture1[3], {306, -2850, 78, 3174}}, // at stop 0
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(scene.window.controlRect(*row.control), row.rect.translated(client))
            << row.control->name();
    }
}

TEST(MachineWindow, ShowsLabelColoursAndKeepsThemInStep) {
    MachineScene scene(2);
    scene.load(colourStrips(), {10, 10, 10, 10});
    // Each call takes a new grab, so a colour set after an earlier call is seen.
    const auto colourInside = [&](const Control& control) {
        const QImage shot = scene.shot();
        const QRectF rect = scene.window.controlRect(control);
        // Just inside the border, left of any centred text.
        return shot.pixelColor(static_cast<int>((rect.left() + 4) * 2),
                               static_cast<int>((rect.top() + 4) * 2));
    };
    EXPECT_EQ(colourInside(*scene.machine.Label8), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(colourInside(*scene.machine.Label1), QColor(0x00, 0x00, 0xC0));
    // The grab that follows must already show the new colour, so setting it has to repaint the
    // label.
    scene.machine.Label2->setBackColor(Color{0xFF0000});
    EXPECT_EQ(colourInside(*scene.machine.Label2), QColor(0xFF, 0x00, 0x00));
    // Transparent labels show what lies behind them.
    const QRectF label18 = scene.window.controlRect(*scene.machine.Label18);
    // Two device pixels in from the bottom-right corner is one window pixel inside the label.
    EXPECT_EQ(scene.shot().pixelColor(static_cast<int>(label18.right() * 2 - 2),
                                      static_cast<int>(label18.bottom() * 2 - 2)),
              toQColor(scene.machine.backColor()));
}

TEST(MachineWindow, ReelWindowShowsTheCellsOfEachStop) {
    MachineScene scene(2);
    // Stop 37 and stop 0 look the same; reel 4 shows the Wild at stop 25 on the upper line.
    scene.load(colourStrips(), {37, 0, 25, 25});
    const QImage shot = scene.shot();
    // The middle of a cell, in twips from the top of the strip.
    const auto centreOf = [](int cell) {
        return engine::cellTopTwips(cell) + engine::cellHeightTwips(cell) / 2;
    };
    for (const auto& row : kReelWindowCases) {
        for (int line = 0; line < 3; ++line) {
            const QColor seen = reelPixel(scene, shot, row.reel, centreOf(row.stop - line));
            EXPECT_EQ(seen.rgb(),
                      symbolColour(row.upperCentreLower[static_cast<std::size_t>(line)]))
                << "reel " << row.reel << " line " << line;
        }
    }
    // Above the reel window the top mask covers the strip.
    const QRectF client = scene.window.clientRect(scene.machine);
    const QRectF reel = scene.window.controlRect(*scene.machine.Picture1[0]);
    // Dividing by 15 turns twips into the window's pixels, so this point lies 1000 twips below the
    // client's top, above the reel window.
    const QColor masked = shot.pixelColor(static_cast<int>(reel.center().x() * 2),
                                          static_cast<int>((client.top() + 1000 / 15.0) * 2));
    EXPECT_EQ(masked, toQColor(scene.machine.Picture2->backColor()));
}

TEST(MachineWindow, AReelMoveRedrawsItsPlace) {
    MachineScene scene(1);
    scene.load(colourStrips(), {10, 10, 10, 10});
    const auto centreOf = [](int cell) {
        return engine::cellTopTwips(cell) + engine::cellHeightTwips(cell) / 2;
    };
    // With reel 1 at the top for stop 20, the centre line shows the cell before the stop, cell 19.
    scene.machine.Picture1[0]->setTop(engine::kReelTop[20]);
    const QImage shot = scene.shot();
    EXPECT_EQ(reelPixel(scene, shot, 1, centreOf(19)).rgb(),
              symbolColour(engine::cellSymbol(1, 19)));
}

TEST(MachineWindow, ClicksAltKeysAndMouseMovesReachTheHandlers) {
    MachineScene scene(2);
    scene.load(colourStrips(), {0, 0, 0, 0});
    int bets = 0;
    int pulls = 0;
    int moves = 0;
    scene.machine.Command3->onClick = [&] { ++bets; };
    scene.machine.Command1->onClick = [&] { ++pulls; };
    scene.machine.Image3->onMouseMove = [&] { ++moves; };
    // The centre of a control, doubled to match the scene built with 2.
    const auto at = [&](const Control& control) {
        return (scene.window.controlRect(control).center() * 2).toPoint();
    };
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, at(*scene.machine.Command3));
    // Command1 is disabled here, so this click must leave pulls at 0. Bets reach 2 from the mouse
    // click on Command3 and from Alt+B.
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, at(*scene.machine.Command1)); // disabled
    QTest::keyClick(&scene.window, Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(&scene.window, Qt::Key_B); // no Alt: no access key
    EXPECT_EQ(bets, 2);
    EXPECT_EQ(pulls, 0);
    // The move goes to the window directly with no button held, and it must reach Image3's handler
    // exactly once.
    QMouseEvent move(QEvent::MouseMove, at(*scene.machine.Image3), QPointF(), Qt::NoButton, {}, {});
    QApplication::sendEvent(&scene.window, &move);
    EXPECT_EQ(moves, 1);

    // A disabled window takes nothing.
    scene.machine.setEnabled(false);
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, at(*scene.machine.Command3));
    QTest::keyClick(&scene.window, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(bets, 2);
}

TEST(MachineWindow, TitleBarButtonsMinimiseRestoreAndClose) {
    MachineScene scene(1);
    scene.load(colourStrips(), {0, 0, 0, 0});
    int unloads = 0;
    scene.machine.onUnload = [&] { ++unloads; };
    const QRectF frame = scene.window.frameRect(scene.machine);
    // The buttons sit 8 pixels below the frame's inner border. Close is 10 pixels in from its
    // right edge, and minimise is 36 pixels left of close.
    const double buttonsTop = frame.top() + QtScreenWindow::kBorder + 8;
    const double closeX = frame.right() - QtScreenWindow::kBorder - 10;
    const double minX = closeX - 36;
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPointF(minX, buttonsTop).toPoint());
    ASSERT_EQ(scene.machine.windowState(), WindowState::Minimized);
    // A minimised form is drawn as a small rect of its own, and clicking it brings the form back
    // to normal.
    QTest::mouseClick(&scene.window, Qt::LeftButton, {},
                      scene.window.minimisedRect(scene.machine).center().toPoint());
    ASSERT_EQ(scene.machine.windowState(), WindowState::Normal);
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPointF(closeX, buttonsTop).toPoint());
    // Close runs the unload handler once and leaves the form unloaded.
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(scene.machine.loaded());
}

struct Windows {
    QtTimerHost timers;
    Screen screen{timers};
    QtPictures pictures;
    // Built with 1, so the window's pixels are read from grabs without doubling.
    QtScreenWindow window{screen, pictures, 1};
    forms::FrmGreeting greeting{screen};
    forms::FrmPay pay{screen};
};

TEST(Windows, TheWindowShownLastLiesInFront) {
    Windows w;
    w.greeting.show();
    w.pay.show();
    // A point inside both windows: the payout table's empty picture box, grey, covers
    // the greeting's notice, blue.
    const QPointF point = w.window.controlRect(*w.pay.Picture1).center();
    ASSERT_TRUE(w.window.controlRect(*w.greeting.Text1).contains(point));
    EXPECT_EQ(w.window.grab().toImage().pixelColor(point.toPoint()),
              toQColor(w.pay.Picture1->backColor()));
    // Showing the greeting again brings it in front, so the same point now takes the notice's
    // colour.
    w.greeting.show();
    EXPECT_EQ(w.window.grab().toImage().pixelColor(point.toPoint()),
              toQColor(w.greeting.Text1->backColor()));
}

TEST(Windows, AFileListClickSelectsTheRowUnderThePointer) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Empty files are enough for the list to show their names.
    for (const char* name : {"ann.rft", "bob.rft", "cy.rft"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Windows w;
    w.greeting.show();
    w.greeting.Frame1->setVisible(true);
    w.greeting.File1->setVisible(true);
    w.greeting.File1->setPath(folder.path().toStdString());
    int clicks = 0;
    w.greeting.File1->onClick = [&] { ++clicks; };
    const QRectF list = w.window.controlRect(*w.greeting.File1);
    const double rowHeight = lineHeight(*w.greeting.File1);
    // The click lands 2 pixels past the list's top edge and one and a half rows down, in the
    // middle of the second row. That row holds bob.rft when the three names are listed in this
    // order.
    QTest::mouseClick(&w.window, Qt::LeftButton, {},
                      QPointF(list.left() + 10, list.top() + 2 + rowHeight * 1.5).toPoint());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.greeting.File1->selectedName(), "bob.rft");
}

} // namespace
} // namespace ruftaslot::toolkit::qt

namespace ruftaslot::toolkit::qt {
namespace {

TEST(Windows, ClosingTheLastWindowEndsTheProgramOnceItsHandlerHasReturned) {
    Windows w;
    w.greeting.show();
    w.pay.show();
    int ends = 0;
    // The program's own end handler quits the application; count instead.
    w.screen.onEnd = [&] { ++ends; };
    // Another window is still open, so unloading the payout form must not end the program, even
    // after events run.
    w.pay.unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
    w.greeting.userClose();
    // Closing the last window does not end the program inside userClose. The end comes only when
    // the event loop runs again.
    EXPECT_EQ(ends, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w.screen.ended());
}

} // namespace
} // namespace ruftaslot::toolkit::qt

namespace ruftaslot::toolkit::qt {
namespace {

// Collects the areas the window repaints.
struct PaintSpy : QObject {
    // The union of every paint region seen after the filter is installed.
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // Returning false lets each paint go on to the window.
        return false;
    }
};

TEST(MachineWindow, AMovingReelRepaintsOnlyItsReelWindow) {
    MachineScene scene(2);
    scene.load(colourStrips(), {10, 10, 10, 10});
    scene.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    // Paints left over from showing the window are handled before the spy is installed, so only
    // the reel's repaint is counted.
    QCoreApplication::processEvents();
    PaintSpy spy;
    scene.window.installEventFilter(&spy);
    scene.machine.Picture1[2]->setTop(engine::kReelTop[11]);
    // Delivers the pending update request at once, so the repaint from the move happens before the
    // region is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    // Between the foot of the upper mask and the top of the lower one.
    const QRectF client = scene.window.clientRect(scene.machine);
    const QRectF reel = scene.window.controlRect(*scene.machine.Picture1[2]);
    // The reel window in device pixels: reel 3's column, from kReelWindowTop to kReelWindowBottom
    // twips below the client's top, divided by 15 for pixels and doubled.
    const QRect window =
        QRectF(reel.left() * 2, (client.top() + engine::kReelWindowTop / 15.0) * 2,
               reel.width() * 2, (engine::kReelWindowBottom - engine::kReelWindowTop) / 15.0 * 2)
            .toRect();
    // The repainted region must cover the reel window, one pixel in from each edge to allow for
    // rounding. Nothing painted may reach more than 2 device pixels beyond it.
    EXPECT_TRUE(spy.painted.contains(window.adjusted(1, 1, -1, -1)));
    EXPECT_TRUE(window.adjusted(-2, -2, 2, 2).contains(spy.painted.boundingRect()))
        << spy.painted.boundingRect().x() << "," << spy.painted.boundingRect().y() << " "
        << spy.painted.boundingRect().width() << "x" << spy.painted.boundingRect().height();
}

} // namespace
} // namespace ruftaslot::toolkit::qt
