// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"
#include "pictures.h"
#include "symbol_art.h"
#include "symbol_keys.h"

#include "engine/reel_strip.h"

namespace ruftaslot::assets {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr qreal kSymbolSize = 60;

} // namespace

QImage drawReelStrip(int reel, int density) {
    const int width = engine::kStripWidthTwips / kTwipsPerPixel;
    const int height = engine::kStripHeightTwips / kTwipsPerPixel;
    QImage canvas = makeCanvas(width, height, density);
    QPainter p;
    beginPainting(p, canvas, density);

    // The drum: light in the middle, shaded towards both edges.
    QLinearGradient drum(0, 0, width, 0);
    drum.setColorAt(0.0, QColor(0x9E, 0x94, 0x80));
    drum.setColorAt(0.12, QColor(0xDC, 0xD4, 0xC2));
    drum.setColorAt(0.5, QColor(0xFD, 0xFA, 0xF2));
    drum.setColorAt(0.88, QColor(0xDC, 0xD4, 0xC2));
    drum.setColorAt(1.0, QColor(0x9E, 0x94, 0x80));
    p.fillRect(QRectF(0, 0, width, height), drum);

    // Each cell is drawn on its own and set on whole pixels, so cells that repeat one
    // another (37 and 0, -1 and 36, -2 and 35) come out alike to the last pixel.
    for (int cell = engine::kFirstCell; cell <= engine::kLastCell; ++cell) {
        const int top = engine::cellTopTwips(cell) / kTwipsPerPixel;
        const int cellHeight = engine::cellHeightTwips(cell) / kTwipsPerPixel;
        QImage picture = makeCanvas(width, cellHeight, density);
        QPainter c;
        beginPainting(c, picture, density);
        c.setPen(QPen(QColor(0xB8, 0xAE, 0x98), 0.5));
        c.drawLine(QPointF(3, 0.25), QPointF(width - 3, 0.25));
        c.setPen(QPen(QColor(255, 255, 255, 200), 0.5));
        c.drawLine(QPointF(3, 0.75), QPointF(width - 3, 0.75));
        paintSymbol(c, engine::cellSymbol(reel, cell), QPointF(width / 2.0, cellHeight / 2.0),
                    kSymbolSize);
        c.end();
        p.save();
        p.resetTransform();
        p.drawImage(QPoint(0, top * density), picture);
        p.restore();
    }
    p.setPen(QPen(QColor(0x3A, 0x30, 0x24), 0.5));
    p.drawLine(QPointF(0.25, 0), QPointF(0.25, height));
    p.drawLine(QPointF(width - 0.25, 0), QPointF(width - 0.25, height));
    p.end();

    // Key squares last, on whole pixels and without smoothing, so they stay exact.
    QPainter keys(&canvas);
    for (int cell = engine::kFirstCell; cell <= engine::kLastCell; ++cell) {
        const int centreY = (2 * engine::cellTopTwips(cell) + engine::cellHeightTwips(cell)) *
                            density / (2 * kTwipsPerPixel);
        const int side = kKeySquarePx * density;
        const auto symbol = engine::cellSymbol(reel, cell);
        keys.fillRect(QRect(width * density / 2 - side / 2, centreY - side / 2, side, side),
                      QColor::fromRgb(kSymbolKeyColours[static_cast<std::size_t>(symbol)]));
    }
    return canvas;
}

} // namespace ruftaslot::assets
