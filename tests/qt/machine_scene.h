#pragma once

#include "engine/reel_strip.h"
#include "engine/symbols.h"
#include "forms/frm_ruftaslot.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_timers.h"
#include "toolkit/qt/screen_window.h"

#include <QImage>

#include <array>
#include <functional>
#include <memory>

namespace ruftaslot::toolkit::qt {

// The machine window on a screen window, loaded with its reels on given stops.
struct MachineScene {
    explicit MachineScene(int scale = 1) : window(screen, pictures, scale) {}

    QtTimerHost timers;
    Screen screen{timers};
    QtPictures pictures;
    QtScreenWindow window;
    forms::FrmRuftaSlot machine{screen};

    // Shows the window and puts each reel, with its strip, on its stop.
    void load(const std::array<PicturePtr, 4>& strips, const std::array<int, 4>& stops) {
        machine.show();
        for (std::size_t i = 0; i < 4; ++i) {
            machine.Picture1[i]->setPicture(strips[i], strips[i]->name());
            machine.Picture1[i]->setTop(engine::kReelTop[static_cast<std::size_t>(stops[i])]);
        }
    }
    QImage shot() { return window.grab().toImage(); }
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

// The colour on screen at a point of a cell of a reel standing at its stop, the
// point given in twips from the top of the strip.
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

inline QColor reelPixel(MachineScene& scene, const QImage& shot, int reel, int stripTwips) {
    const auto* picture = scene.machine.Picture1[static_cast<std::size_t>(reel - 1)];
    const QRectF rect = scene.window.controlRect(*picture);
    const double y = rect.top() + (stripTwips) / static_cast<double>(kTwipsPerPixel);
    const int scale = scene.window.scale();
    return shot.pixelColor(static_cast<int>(rect.center().x() * scale),
                           static_cast<int>(y * scale));
}

} // namespace ruftaslot::toolkit::qt
