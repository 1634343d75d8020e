// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"
#include "pictures.h"

#include <QRadialGradient>

namespace ruftaslot::assets {

namespace {

// Sizes in screen pixels of the controls the pieces fill (twips / 15).
struct PieceSize {
    char piece;
    int width;
    int height;
};
// Looked up by letter in drawCabinetPiece; a letter not listed here gives a null image.
constexpr PieceSize kPieceSizes[] = {
    {'a', 349, 33}, {'b', 349, 208}, {'c', 29, 293}, {'d', 30, 69},
    {'e', 25, 293}, {'f', 349, 33},  {'g', 353, 53},
};

// Where the reels run, in the coordinates of the pieces above and below them.
constexpr qreal kReelsLeft = 22;
constexpr qreal kReelsRight = 334;

// Paints a halo 2.2 radii wide fading from alpha 110 to nothing, then the lamp itself, white at a
// highlight moved up and left of the centre and darker than the colour at its rim.
void bulb(QPainter& p, QPointF at, qreal radius, QColor colour) {
    QRadialGradient glow(at, radius * 2.2);
    QColor halo = colour;
    halo.setAlpha(110);
    glow.setColorAt(0, halo);
    halo.setAlpha(0);
    glow.setColorAt(1, halo);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, radius * 2.2, radius * 2.2);
    QRadialGradient lamp(at, radius, at - QPointF(radius * 0.3, radius * 0.3));
    lamp.setColorAt(0, Qt::white);
    lamp.setColorAt(0.5, colour.lighter(130));
    lamp.setColorAt(1, colour.darker(160));
    p.setBrush(lamp);
    p.setPen(QPen(QColor(0x50, 0x30, 0x00), 0.4));
    p.drawEllipse(at, radius, radius);
}

void pinstripe(QPainter& p, qreal y, qreal left, qreal right) {
    p.setPen(QPen(QBrush(gold(left, right, true)), 1.0));
    p.drawLine(QPointF(left, y), QPointF(right, y));
}

void rivet(QPainter& p, QPointF at) {
    // A head of radius 2 lit from the upper left, white to grey to almost black.
    QRadialGradient head(at, 2.0, at - QPointF(0.7, 0.7));
    head.setColorAt(0, Qt::white);
    head.setColorAt(0.6, QColor(0xA0, 0xA8, 0xB0));
    head.setColorAt(1, QColor(0x40, 0x44, 0x4A));
    p.setPen(Qt::NoPen);
    p.setBrush(head);
    p.drawEllipse(at, 2.0, 2.0);
}

// The crown of the cabinet with its lit marquee.
void drawTop(QPainter& p, qreal w, qreal h) {
    // The outline runs up the sides to y 16, curves in to the top edge at y 4 fourteen pixels from
    // each side, and stays square at the bottom.
    QPainterPath body;
    body.moveTo(0, h);
    body.lineTo(0, 16);
    body.quadTo(0, 4, 14, 4);
    body.lineTo(w - 14, 4);
    body.quadTo(w, 4, w, 16);
    body.lineTo(w, h);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(lacquer(4, h));
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    // The same outline is stroked in chrome after the fill, so the rim lies over the lacquer.
    p.setPen(QPen(QBrush(chrome(2, 7)), 2.2));
    p.drawPath(body);

    // The plaque stands 62 pixels in from each side: on piece g, 353 wide, it runs from 62 to 291.
    QRectF plaque(62, 9, w - 124, 36);
    QPainterPath frame;
    frame.addRoundedRect(plaque, 8, 8);
    paintShape(p, frame, gold(plaque.top(), plaque.bottom()), QColor(0x50, 0x30, 0x00), 0.8);
    QPainterPath inner;
    inner.addRoundedRect(plaque.adjusted(4, 4, -4, -4), 5, 5);
    QLinearGradient night(0, plaque.top(), 0, plaque.bottom());
    night.setColorAt(0, QColor(0x2A, 0x06, 0x10));
    night.setColorAt(1, QColor(0x08, 0x00, 0x04));
    p.setPen(Qt::NoPen);
    p.setBrush(night);
    p.drawPath(inner);

    QPainterPath title =
        textPath(QStringLiteral("RUFTASLOT"), plaque.center() + QPointF(0, 0.5), 20, 900, 2.0);
    p.setBrush(QColor(0x60, 0x00, 0x00));
    // A dark red copy moved 1.2 pixels down and right goes first, as a shadow under the gold
    // title.
    p.drawPath(title.translated(1.2, 1.2));
    p.setBrush(gold(plaque.top() + 9, plaque.bottom() - 9));
    p.setPen(QPen(QColor(0xFF, 0xF8, 0xD0), 0.35));
    p.drawPath(title);

    // Marquee bulbs on both wings, warm and cool in turn.
    for (int i = 0; i < 5; ++i) {
        // Even bulbs warm yellow, odd ones red-orange; 9.5 pixels apart from x 14 inwards on the
        // left and mirrored from w - 14 on the right, so on piece g the left ones sit at 14, 23.5,
        // 33, 42.5 and 52.
        QColor colour = i % 2 == 0 ? QColor(0xFF, 0xD8, 0x60) : QColor(0xFF, 0x70, 0x50);
        bulb(p, QPointF(14 + i * 9.5, 27), 2.6, colour);
        bulb(p, QPointF(w - 14 - i * 9.5, 27), 2.6, colour);
    }
    pinstripe(p, h - 3.5, 6, w - 6);
}

// A bezel band: chrome from `top` to `bottom`, its reel edge dark.
void bezel(QPainter& p, qreal w, qreal top, qreal bottom, bool reelsBelow) {
    p.fillRect(QRectF(0, top, w, bottom - top), chrome(top, bottom));
    // The shadow starts at the band edge facing the reels at alpha 200 and fades to nothing 3
    // pixels in.
    QLinearGradient lip(0, reelsBelow ? bottom : top, 0, reelsBelow ? bottom - 3 : top + 3);
    lip.setColorAt(0, QColor(0, 0, 0, 200));
    lip.setColorAt(1, QColor(0, 0, 0, 0));
    // The shadow covers only the reel opening plus 2 pixels each side: x 20 to 336, 316 wide.
    p.fillRect(
        QRectF(kReelsLeft - 2, reelsBelow ? bottom - 3 : top, kReelsRight - kReelsLeft + 4, 3),
        lip);
    // One rivet 8 pixels in from each side, at the band's middle height.
    for (qreal x : {8.0, w - 8}) {
        rivet(p, QPointF(x, (top + bottom) / 2));
    }
}

void drawUpperMask(QPainter& p, qreal w, qreal h) {
    p.fillRect(QRectF(0, 0, w, h), lacquer(-20, h + 10));
    pinstripe(p, 9, 6, w - 6);
    // On piece f, 33 high, the bezel takes its last 13 rows, 20 to 33, with the reels below it.
    bezel(p, w, h - 13, h, true);
}

void drawLowerMask(QPainter& p, qreal w, qreal h) {
    p.fillRect(QRectF(0, 0, w, h), lacquer(-4, h + 30));
    // On piece a the bezel takes the first 13 rows, with the reels above it, and the pinstripe
    // runs just under it at 17.
    bezel(p, w, 0, 13, false);
    pinstripe(p, 17, 6, w - 6);
}

// A side pillar: lacquer on the outside, a chrome bezel towards the reels.
void drawSide(QPainter& p, qreal w, qreal h, qreal reelEdge, bool reelsRight) {
    QLinearGradient paint(0, 0, w, 0);
    // The outer edge is the dark red and the paint lightens towards the reels, whichever side they
    // are on.
    paint.setColorAt(reelsRight ? 0.0 : 1.0, QColor(0x4A, 0x06, 0x0B));
    paint.setColorAt(reelsRight ? 1.0 : 0.0, QColor(0xA8, 0x18, 0x20));
    p.fillRect(QRectF(0, 0, w, h), paint);
    const qreal bezelWidth = 10;
    QRectF band = reelsRight ? QRectF(reelEdge - bezelWidth, 0, bezelWidth, h)
                             : QRectF(reelEdge, 0, bezelWidth, h);
    p.fillRect(band, chrome(band.left(), band.right(), true));
    QLinearGradient lip(reelEdge, 0, reelsRight ? reelEdge - 3 : reelEdge + 3, 0);
    lip.setColorAt(0, QColor(0, 0, 0, 200));
    lip.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(reelsRight ? reelEdge - 3 : reelEdge, 0, 3, h), lip);
    // The gold stripe sits beside the chrome band on the side away from the reels: 4 pixels before
    // it when the reels are to the right, 3 pixels after it otherwise.
    const qreal stripe = reelsRight ? reelEdge - bezelWidth - 4 : reelEdge + bezelWidth + 3;
    p.setPen(QPen(QBrush(gold(0, h)), 1.0));
    p.drawLine(QPointF(stripe, 0), QPointF(stripe, h));
    // Rivets every 60 pixels from y 50 while below h - 20: on a 293-high pillar at 50, 110, 170
    // and 230.
    for (qreal y = 50; y < h - 20; y += 60) {
        rivet(p, QPointF(band.center().x(), y));
    }
}

// The deck that holds the buttons, with a coin tray below them.
void drawDeck(QPainter& p, qreal w, qreal h) {
    QLinearGradient deck(0, 0, 0, h);
    deck.setColorAt(0, QColor(0x5C, 0x08, 0x0E));
    deck.setColorAt(0.3, QColor(0x8E, 0x12, 0x1A));
    deck.setColorAt(1, QColor(0x3A, 0x04, 0x08));
    p.fillRect(QRectF(0, 0, w, h), deck);
    p.fillRect(QRectF(0, 0, w, 3), chrome(0, 3));
    // A recessed strip behind the Hold buttons and one behind BET, MaxBET and PULL.
    for (QRectF well : {QRectF(10, 2, w - 20, 24), QRectF(6, 25, w - 12, 36)}) {
        QPainterPath path;
        path.addRoundedRect(well, 4, 4);
        QLinearGradient dark(0, well.top(), 0, well.bottom());
        dark.setColorAt(0, QColor(0x12, 0x02, 0x04));
        dark.setColorAt(1, QColor(0x30, 0x06, 0x0A));
        p.setPen(QPen(QColor(0xC8, 0x90, 0x30, 180), 0.8));
        p.setBrush(dark);
        p.drawPath(path);
    }
    pinstripe(p, 64, 6, w - 6);
    // The tray stands 40 pixels in from each side and runs from y 96 to 140 on the 208-high deck;
    // its dark hollow is inset 8 pixels all round.
    QRectF tray(40, 96, w - 80, 44);
    QPainterPath trayPath;
    trayPath.addRoundedRect(tray, 10, 10);
    paintShape(p, trayPath, chrome(tray.top(), tray.bottom()), QColor(0x30, 0x34, 0x3A), 1.0);
    QPainterPath hollow;
    hollow.addRoundedRect(tray.adjusted(8, 8, -8, -8), 6, 6);
    p.setBrush(QColor(0x14, 0x14, 0x18));
    p.setPen(Qt::NoPen);
    p.drawPath(hollow);
    p.setBrush(gold(0, 0));
    p.drawPath(textPath(QStringLiteral("RuftaSoft"), QPointF(w / 2, 80), 11, 700, 1.0));
    pinstripe(p, h - 8, 6, w - 6);
}

// The coin slot in the window's corner.
void drawCoinSlot(QPainter& p, qreal w, qreal h) {
    QRectF plate(2, 2, w - 4, h - 4);
    QPainterPath path;
    path.addRoundedRect(plate, 6, 6);
    paintShape(p, path, chrome(plate.left(), plate.right(), true), QColor(0x30, 0x34, 0x3A), 0.8);
    // A slot 5 pixels wide centred across the plate from y 14 to 44, inside a red ring 3 pixels
    // larger on every side; on piece d, 69 high, the rivets sit at y 7 and 62.
    QRectF slot(w / 2 - 2.5, 14, 5, 30);
    QPainterPath slotPath;
    slotPath.addRoundedRect(slot, 2.5, 2.5);
    QPainterPath ring;
    ring.addRoundedRect(slot.adjusted(-3, -3, 3, 3), 5, 5);
    paintShape(p, ring, QColor(0xD0, 0x20, 0x20), QColor(0x50, 0x00, 0x00), 0.6, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x08, 0x08, 0x0A));
    p.drawPath(slotPath);
    p.setBrush(QColor(0x30, 0x30, 0x34));
    p.drawPath(textPath(QStringLiteral("COIN"), QPointF(w / 2, 55), 6.5, 900, 0.3));
    rivet(p, QPointF(w / 2, 7));
    rivet(p, QPointF(w / 2, h - 7));
}

} // namespace

QImage drawCabinetPiece(char piece, int density) {
    // Each letter in kPieceSizes has its own case below, so a listed letter always gets painted;
    // any other letter falls through to the null image.
    for (const auto& size : kPieceSizes) {
        if (size.piece != piece) {
            continue;
        }
        QImage canvas = makeCanvas(size.width, size.height, density, kNavy);
        QPainter p;
        beginPainting(p, canvas, density);
        const qreal w = size.width;
        const qreal h = size.height;
        switch (piece) {
        case 'a':
            drawLowerMask(p, w, h);
            break;
        case 'b':
            drawDeck(p, w, h);
            break;
        case 'c':
            drawSide(p, w, h, 22, false);
            break;
        case 'd':
            drawCoinSlot(p, w, h);
            break;
        case 'e':
            drawSide(p, w, h, 6, true);
            break;
        case 'f':
            drawUpperMask(p, w, h);
            break;
        case 'g':
            drawTop(p, w, h);
            break;
        }
        return canvas;
    }
    return {};
}

// coins indexes glass, so it runs from 0 to 3: the arrow goes from dark red with no coins to pale
// yellow with three, and only three coins add the halo.
QImage drawArrow(int coins, int density) {
    constexpr int kWidth = 40;
    constexpr int kHeight = 92;
    QImage canvas = makeCanvas(kWidth, kHeight, density, kNavy);
    QPainter p;
    beginPainting(p, canvas, density);

    QRectF housing(5, 4, 33, 84);
    QPainterPath body;
    body.addRoundedRect(housing, 7, 7);
    paintShape(p, body, chrome(housing.left(), housing.right(), true), QColor(0x20, 0x24, 0x2A),
               0.8);
    QPainterPath face;
    face.addRoundedRect(housing.adjusted(3, 3, -3, -3), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x16, 0x06, 0x08));
    p.drawPath(face);

    // The arrow lamp points left at its pay line, which runs through the middle.
    QPainterPath arrow;
    // The tip is at (1, 46), the head reaches back to x 22 between y 26 and 66, and the shaft runs
    // to x 33 between 37 and 55, centred on y 46, the middle of the 92-high canvas.
    arrow.moveTo(1, 46);
    arrow.lineTo(22, 26);
    arrow.lineTo(22, 37);
    arrow.lineTo(33, 37);
    arrow.lineTo(33, 55);
    arrow.lineTo(22, 55);
    arrow.lineTo(22, 66);
    arrow.closeSubpath();
    const QColor glass[4] = {QColor(0x5A, 0x0C, 0x10), QColor(0xC0, 0x50, 0x10),
                             QColor(0xF0, 0x90, 0x10), QColor(0xFF, 0xE6, 0x50)};
    const QColor colour = glass[coins];
    if (coins == 3) {
        QRadialGradient halo(QPointF(16, 46), 26);
        halo.setColorAt(0, QColor(0xFF, 0xF0, 0x80, 170));
        halo.setColorAt(1, QColor(0xFF, 0xF0, 0x80, 0));
        p.setBrush(halo);
        p.drawEllipse(QPointF(16, 46), 26, 26);
    }
    QLinearGradient lamp(0, 26, 0, 66);
    // An unlit arrow is lightened less at the top and darkened more at the bottom than a lit one.
    lamp.setColorAt(0, colour.lighter(coins == 0 ? 140 : 160));
    lamp.setColorAt(0.5, colour);
    lamp.setColorAt(1, colour.darker(coins == 0 ? 160 : 130));
    paintShape(p, arrow, lamp, coins == 0 ? QColor(0x20, 0x00, 0x00) : QColor(0x60, 0x20, 0x00),
               1.0, false);
    // A glint along the head's upper edge, faint when no coin is on the line.
    p.setPen(QPen(QColor(255, 255, 255, coins == 0 ? 50 : 150), 0.8));
    p.drawLine(QPointF(4, 45), QPointF(21, 28.5));

    // One coin lamp per coin on the line, above and below the arrow.
    const QPointF coinLamps[3] = {QPointF(21.5, 16), QPointF(21.5, 76), QPointF(21.5, 46)};
    // Lamp i lights when coins > i: one coin lights the lamp at y 16, two or more also the one at
    // y 76.
    for (int i = 0; i < 2; ++i) {
        const bool lit = coins > i;
        QRadialGradient g(coinLamps[i], 5, coinLamps[i] - QPointF(1.5, 1.5));
        g.setColorAt(0, lit ? QColor(0xFF, 0xFF, 0xE0) : QColor(0x70, 0x50, 0x30));
        g.setColorAt(0.5, lit ? QColor(0xFF, 0xC8, 0x30) : QColor(0x40, 0x28, 0x10));
        g.setColorAt(1, lit ? QColor(0xB0, 0x70, 0x00) : QColor(0x20, 0x10, 0x04));
        if (lit) {
            // A lit lamp gets the bulb's glow first; the disc with gradient g is painted over it
            // either way.
            bulb(p, coinLamps[i], 5, QColor(0xFF, 0xC8, 0x30));
        }
        paintShape(
            p,
            [&] {
                QPainterPath c;
                c.addEllipse(coinLamps[i], 5, 5);
                return c;
            }(),
            g, QColor(0x10, 0x08, 0x00), 0.8, false);
    }
    return canvas;
}

} // namespace ruftaslot::assets
