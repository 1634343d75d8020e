// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/reel_strip.h"
#include "engine/symbols.h"
#include "forms/frm_ruftaslot.h"
#include "toolkit/qt/qt_display.h"
#include "toolkit/qt/qt_form_window.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_timers.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace ruftaslot::toolkit::qt {

// The machine window on the desktop, loaded with its reels on given stops.
struct MachineScene {
    QtTimerHost timers;
    Screen screen{timers};
    QtPictures pictures;
    QtDisplay display{screen, pictures};
    forms::FrmRuftaSlot machine{screen};

    QtFormWindow& window() const { return *display.windowOf(machine); }
    QWidget& widget(const Control& control) const { return *window().widgetOf(control); }

    // Shows the window and puts each reel, with its strip, on its stop.
    void load(const std::array<PicturePtr, 4>& strips, const std::array<int, 4>& stops) {
        machine.show();
        for (std::size_t i = 0; i < 4; ++i) {
            machine.Picture1[i]->setPicture(strips[i], strips[i]->name());
            machine.Picture1[i]->setTop(engine::kReelTop[static_cast<std::size_t>(stops[i])]);
        }
    }
    // The window as it is drawn, in device pixels.
    QImage shot() const { return window().grab().toImage(); }
    // A point of a control, in the window's pixels, as a device pixel of shot().
    QPoint devicePoint(const Control& control, QPoint inControl) const {
        const QPoint logical = widget(control).mapTo(&window(), inControl);
        const qreal ratio = window().devicePixelRatioF();
        return {static_cast<int>(logical.x() * ratio), static_cast<int>(logical.y() * ratio)};
    }
};

// A strip drawn at twice its size from the engine's cells, each cell one flat
// colour chosen by its symbol.
inline PicturePtr colourStrip(int reel, const std::function<QRgb(engine::Symbol)>& colourOf) {
    QImage image(engine::kStripWidthTwips / kTwipsPerPixel * 2,
                 engine::kStripHeightTwips / kTwipsPerPixel * 2, QImage::Format_RGB32);
    image.setDotsPerMeterX(7559);
    image.setDotsPerMeterY(7559);
    for (int cell = engine::kFirstCell; cell <= engine::kLastCell; ++cell) {
        const int top = engine::cellTopTwips(cell) * 2 / kTwipsPerPixel;
        const int height = engine::cellHeightTwips(cell) * 2 / kTwipsPerPixel;
        for (int y = top; y < top + height && y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(row, row + image.width(), colourOf(engine::cellSymbol(reel, cell)));
        }
    }
    return std::make_shared<const QtPicture>(reel == 4 ? "strip-b" : "strip-a", image);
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
inline QColor reelPixel(const MachineScene& scene, const QImage& shot, int reel, int stripTwips) {
    const auto* picture = scene.machine.Picture1[static_cast<std::size_t>(reel - 1)];
    const QWidget& widget = scene.widget(*picture);
    return shot.pixelColor(scene.devicePoint(
        *picture, QPoint(widget.width() / 2, stripTwips / static_cast<int>(kTwipsPerPixel))));
}

} // namespace ruftaslot::toolkit::qt
