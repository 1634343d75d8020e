// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"
#include "pictures.h"
#include "symbol_art.h"

#include <QRadialGradient>

namespace ruftaslot::assets {

namespace {

// An ellipse as a path, so it can be merged with united() or passed to paintShape.
QPainterPath ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath p;
    p.addEllipse(centre, rx, ry);
    return p;
}

} // namespace

// A player who has lost everything down to his shirt, in a barrel.
QImage drawBankrupt(int density) {
    // These are screen pixels; the canvas is 148 x 232 pixels at density 2.
    constexpr int kWidth = 74;
    constexpr int kHeight = 116;
    QImage canvas = makeCanvas(kWidth, kHeight, density);
    QPainter p;
    beginPainting(p, canvas, density);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0x9A, 0xA8, 0xB8));
    sky.setColorAt(0.75, QColor(0xD8, 0xD4, 0xC8));
    sky.setColorAt(1, QColor(0x8A, 0x7A, 0x60));
    // The sky covers the whole picture, so the transparent fill from makeCanvas never shows.
    p.fillRect(QRectF(0, 0, kWidth, kHeight), sky);
    // Rain from a small grey cloud.
    paintShape(p,
               ellipse(QPointF(20, 9), 11, 5)
                   .united(ellipse(QPointF(30, 6), 9, 6))
                   .united(ellipse(QPointF(39, 9), 9, 5)),
               QColor(0x6A, 0x70, 0x7A), QColor(0x4A, 0x50, 0x5A), 0.6, false);
    p.setPen(QPen(QColor(0x50, 0x70, 0xA0, 180), 0.8, Qt::SolidLine, Qt::RoundCap));
    // Six drops, 5.5 apart, run from x 14 to x 41.5. Every odd drop is 2 lower, and each slants
    // 1.2 to the left over its 4-unit length. For example, drop 5 runs from (41.5, 18) to (40.3,
    // 22).
    for (int i = 0; i < 6; ++i) {
        qreal x = 14 + i * 5.5;
        p.drawLine(QPointF(x, 16 + (i % 2) * 2), QPointF(x - 1.2, 20 + (i % 2) * 2));
    }

    const QColor skin(0xF2, 0xC8, 0xA0);
    const QColor ink(0x30, 0x1C, 0x10);
    // Legs and shoes below the barrel.
    p.setPen(QPen(skin.darker(115), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 96), QPointF(29, 106));
    p.drawLine(QPointF(44, 96), QPointF(45, 106));
    paintShape(p, ellipse(QPointF(27, 108), 5, 2.6), QColor(0x20, 0x18, 0x14), ink, 0.5, false);
    paintShape(p, ellipse(QPointF(47, 108), 5, 2.6), QColor(0x20, 0x18, 0x14), ink, 0.5, false);

    // Head.
    paintShape(p, ellipse(QPointF(37, 33), 12.5, 13.5), skin, ink, 0.9);
    p.setPen(QPen(ink, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree, counted anticlockwise from three o'clock. This arc
    // runs from 20° to 160°, which is the top of a 14 x 8 box.
    p.drawArc(QRectF(30, 16, 14, 8), 20 * 16, 140 * 16);
    p.drawLine(QPointF(29.5, 28), QPointF(34, 26.5)); // sad brows
    p.drawLine(QPointF(44.5, 28), QPointF(40, 26.5));
    p.setBrush(ink);
    p.drawEllipse(QPointF(32.5, 31), 1.1, 1.4);
    p.drawEllipse(QPointF(41.5, 31), 1.1, 1.4);
    p.setBrush(Qt::NoBrush);
    // The arc runs from 30° to 150°, the upper part of its box, so it bows upward.
    p.drawArc(QRectF(32, 38.5, 10, 6), 30 * 16, 120 * 16); // frown
    paintShape(p, ellipse(QPointF(30.5, 36), 1.2, 1.9), QColor(0x70, 0xB0, 0xF0),
               QColor(0x30, 0x60, 0xA0), 0.4, false);

    // The barrel with its hoops, and the hands on its rim.
    QPainterPath barrel;
    barrel.moveTo(17, 49);
    // Each edge is a quadratic curve. The top edge dips only halfway to its control point, to y
    // 47. The bottom edge reaches y 98, and the sides bulge to x 13.5 and x 60.5.
    barrel.quadTo(37, 45, 57, 49);
    barrel.quadTo(64, 72, 57, 96);
    barrel.quadTo(37, 100, 17, 96);
    barrel.quadTo(10, 72, 17, 49);
    // This horizontal gradient spans the barrel's control points, 10 to 64. It is lightest at 0.4,
    // which is x 31.6, left of the middle.
    QLinearGradient wood(10, 0, 64, 0);
    wood.setColorAt(0, QColor(0x6A, 0x3A, 0x14));
    wood.setColorAt(0.4, QColor(0xC0, 0x7A, 0x36));
    wood.setColorAt(1, QColor(0x5A, 0x30, 0x10));
    paintShape(p, barrel, wood, QColor(0x3A, 0x1E, 0x08), 0.9);
    p.save();
    // Staves and hoops are drawn past the barrel, from y 45 to 100 and from x 10 to 64. The clip
    // trims them to its outline.
    p.setClipPath(barrel);
    p.setPen(QPen(QColor(0x5A, 0x30, 0x10, 160), 0.6));
    // Six staves, at x 19, 25.5, ..., 51.5. Each fans out by 0.15 of its distance from x 37, so
    // the stave at 19 ends at 16.3.
    for (qreal x = 19; x < 57; x += 6.5) {
        p.drawLine(QPointF(x, 45), QPointF(x + (x - 37) * 0.15, 100));
    }
    p.setPen(QPen(QBrush(chrome(0, 0)), 2.4));
    for (qreal y : {56.0, 89.0}) {
        p.drawLine(QPointF(10, y), QPointF(64, y));
    }
    // The clip is removed before the hands, so they can overlap the rim.
    p.restore();
    paintShape(p, ellipse(QPointF(19, 50), 3.2, 2.6), skin, ink, 0.6, false);
    paintShape(p, ellipse(QPointF(55, 50), 3.2, 2.6), skin, ink, 0.6, false);

    // The band across the barrel.
    p.save();
    // The band is drawn around the barrel's middle, turned 8° anticlockwise. Its rectangle is
    // centred on the new origin.
    p.translate(37, 73);
    p.rotate(-8);
    QPainterPath band;
    band.addRoundedRect(QRectF(-33, -7, 66, 14), 2, 2);
    paintShape(p, band, QColor(0xD0, 0x10, 0x18), QColor(0x50, 0x00, 0x00), 0.7);
    p.setPen(QPen(QColor(0xFF, 0xE0, 0x40), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-31.5, -5.5, 63, 11), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(textPath(QStringLiteral("BANKRUPT"), QPointF(0, 0.2), 8.6, 900, 0.4));
    p.restore();
    return canvas;
}

// The program's icon: a little cabinet showing three symbols, designed on 128 x 128.
QImage drawIcon(int density) { return drawIconAt(128 * density); }

// The drawing uses 128 units however many pixels are asked for. At 48 pixels the scale is 0.375,
// and drawIcon at density 2 gives 256. makeCanvas is not used because `pixels` is already a final
// pixel count.
QImage drawIconAt(int pixels) {
    constexpr int kSize = 128;
    QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p;
    beginPainting(p, canvas, static_cast<qreal>(pixels) / kSize);
    // The body is inset 4 on each side, making a 120 x 120 square.
    QRectF outer(4, 4, kSize - 8, kSize - 8);
    QPainterPath body;
    body.addRoundedRect(outer, 22, 22);
    paintShape(p, body, gold(outer.top(), outer.bottom()), QColor(0x50, 0x30, 0x00), 1.5);
    QPainterPath inner;
    // The lacquer is inset 7 with a smaller corner radius, so a 7-unit gold rim shows all round.
    inner.addRoundedRect(outer.adjusted(7, 7, -7, -7), 16, 16);
    p.setPen(Qt::NoPen);
    // The gradient spans the outer body rather than the inset panel, so the panel only reaches
    // part of its darkest end.
    p.setBrush(lacquer(outer.top(), outer.bottom()));
    p.drawPath(inner);

    QRectF window(18, 34, kSize - 36, 60);
    QPainterPath glass;
    glass.addRoundedRect(window, 6, 6);
    // The chrome runs 5 beyond the window at top and bottom, so its darkest last stop lies outside
    // the glass.
    paintShape(p, glass, chrome(window.top() - 5, window.bottom() + 5), QColor(0x20, 0x20, 0x24),
               1.0);
    const engine::Symbol shown[3] = {engine::Symbol::Cherry, engine::Symbol::Jackpot,
                                     engine::Symbol::Light};
    // The window is 92 wide, so each cell is (92 - 8) / 3 = 28. The reels start at x 22, 50 and
    // 78, are each 27 wide, and have 1 between them.
    const qreal cell = (window.width() - 8) / 3;
    for (int i = 0; i < 3; ++i) {
        QRectF reel(window.left() + 4 + i * cell, window.top() + 4, cell - 1, window.height() - 8);
        QLinearGradient drum(reel.left(), 0, reel.right(), 0);
        drum.setColorAt(0, QColor(0xB8, 0xB0, 0x9C));
        drum.setColorAt(0.5, QColor(0xFD, 0xFA, 0xF2));
        drum.setColorAt(1, QColor(0xB8, 0xB0, 0x9C));
        p.fillRect(reel, drum);
        // The symbol art is drawn in a 64-unit box, so 28 * 0.98 = 27.44 scales it by about 0.43.
        paintSymbol(p, shown[i], reel.center(), cell * 0.98);
    }
    // The gold runs from y 8 to y 26, around the title, which is centred on y 22.
    p.setBrush(gold(8, 26));
    p.drawPath(textPath(QStringLiteral("RUFTA"), QPointF(kSize / 2.0, 22), 15, 900, 1.5));
    p.setBrush(QColor(0xFF, 0xD8, 0x5A));
    for (int i = 0; i < 5; ++i) {
        // Five lamps, 18 apart, from x 28 to x 100, along y 106.
        p.drawEllipse(QPointF(28 + i * 18, 106), 3.2, 3.2);
    }
    return canvas;
}

} // namespace ruftaslot::assets
