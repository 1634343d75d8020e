// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/reel_strip.h"
#include "engine/symbols.h"
#include "forms/design.h"
#include "support/null_audio.h"
#include "support/recording_help.h"
#include "support/scripted_dialogs.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_timers.h"
#include "windows/control_look.h"
#include "windows/program.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ruftaslot::testing {

// Only a hang reaches this: a loaded machine may be slow to show a window.
inline constexpr int kHangMs = 60000;

// The whole program on Qt's event loop and timers with the real pictures, boxes
// scripted and silent sound, in a save folder of its own where Bob holds 100 coins.
struct QtGame {
    explicit QtGame(QRect desktop = QRect(0, 0, 640, 480))
        : game({.screen = screen,
                .clock = clock,
                .dialogs = dialogs,
                .pictures = pictures,
                .help = help,
                .audio = audio,
                .saveDir = folder.path().toStdString(),
                .desktop = desktop}) {
        QFile bob(folder.filePath("Bob.rft"));
        const char record[20] = {100};
        EXPECT_TRUE(bob.open(QIODevice::WriteOnly));
        bob.write(record, sizeof record);
        bob.close();
        audio.addGameFiles();
    }

    // From the start to the machine window with Bob, by clicks.
    void playBob() {
        game.start();
        game.greeting().Command1->click();
        game.greeting().File1->setCurrentRow(0);
        game.greeting().Command6->click();
    }
    // Bob's machine window with the full payout table opened over it by the pointer.
    windows::PayoutWindow& openPayoutTable() {
        playBob();
        machine().Image3->onMouseMove();
        return game.pay();
    }
    // The machine window with each reel, shown by `strips`, on its stop.
    void showReels(const std::array<toolkit::PicturePtr, 4>& strips,
                   const std::array<int, 4>& stops) {
        playBob();
        for (std::size_t i = 0; i < 4; ++i) {
            machine().Picture1[i]->setPicture(strips[i], strips[i]->name());
            machine().Picture1[i]->move(
                machine().Picture1[i]->x(),
                windows::pixels(engine::kReelTop[static_cast<std::size_t>(stops[i])]));
        }
    }
    windows::MachineWindow& machine() { return game.machine(); }
    // The machine window as it is drawn, in device pixels.
    QImage shot() { return machine().grab().toImage(); }
    // A point of a control, in the window's pixels, as a device pixel of shot().
    QPoint devicePoint(const QWidget& control, QPoint inControl) {
        const QPoint logical = control.mapTo(&machine(), inControl);
        const qreal ratio = machine().devicePixelRatioF();
        return {static_cast<int>(logical.x() * ratio), static_cast<int>(logical.y() * ratio)};
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    std::string focusName() const {
        return focus() != nullptr ? focus()->accessibleName().toStdString() : std::string();
    }
    void key(Qt::Key key) { QTest::keyClick(focus(), key); }
    // The names the focus goes over in `presses` presses of Tab.
    std::vector<std::string> tabCycle(int presses) {
        std::vector<std::string> names;
        for (int i = 0; i < presses; ++i) {
            key(Qt::Key_Tab);
            names.push_back(focusName());
        }
        return names;
    }
    static void activate(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangMs));
    }

    QTemporaryDir folder;
    toolkit::qt::QtClock clock;
    toolkit::qt::QtTimerHost timers;
    toolkit::Screen screen{timers};
    toolkit::qt::QtPictures pictures;
    ScriptedDialogs dialogs;
    RecordingHelp help;
    NullAudio audio{clock};
    windows::Program game;
};

// A strip drawn at twice its size from the engine's cells, each cell one flat
// colour chosen by its symbol.
inline toolkit::PicturePtr colourStrip(int reel,
                                       const std::function<QRgb(engine::Symbol)>& colourOf) {
    constexpr int kTwips = forms::kTwipsPerPixel;
    QImage image(engine::kStripWidthTwips / kTwips * 2, engine::kStripHeightTwips / kTwips * 2,
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(7559);
    image.setDotsPerMeterY(7559);
    for (int cell = engine::kFirstCell; cell <= engine::kLastCell; ++cell) {
        const int top = engine::cellTopTwips(cell) * 2 / kTwips;
        const int height = engine::cellHeightTwips(cell) * 2 / kTwips;
        for (int y = top; y < top + height && y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(row, row + image.width(), colourOf(engine::cellSymbol(reel, cell)));
        }
    }
    return std::make_shared<const toolkit::qt::QtPicture>(reel == 4 ? "strip-b" : "strip-a", image);
}

// What the reel window shows at stops 37, 0, 25 and 25 of reels 1 to 4 (the stops
// both reel tests load): stop 37 looks like stop 0, and reel 4 shows the Wild at
// stop 25 where reels 1 to 3 show a Bar.
struct ReelWindowCase {
    int reel, stop;
    std::array<engine::Symbol, 3> upperCentreLower;
};
inline constexpr ReelWindowCase kReelWindowCases[] = {
    {1, 37, {engine::Symbol::Ace, engine::Symbol::Jackpot, engine::Symbol::Bar}},
    {2, 0, {engine::Symbol::Ace, engine::Symbol::Jackpot, engine::Symbol::Bar}},
    {3, 25, {engine::Symbol::Bar, engine::Symbol::Dollar, engine::Symbol::Queen}},
    {4, 25, {engine::Symbol::Wild, engine::Symbol::Dollar, engine::Symbol::Queen}},
};

// The colour in a grab of the window at a point of a reel's strip, given in twips
// from the top of the strip, across the middle of the reel.
inline QColor reelPixel(QtGame& scene, const QImage& shot, int reel, int stripTwips) {
    const windows::Painted& picture = *scene.machine().Picture1[static_cast<std::size_t>(reel - 1)];
    return shot.pixelColor(scene.devicePoint(
        picture, QPoint(picture.width() / 2, stripTwips / forms::kTwipsPerPixel)));
}

} // namespace ruftaslot::testing
