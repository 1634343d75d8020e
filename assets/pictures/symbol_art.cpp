// SPDX-License-Identifier: GPL-3.0-or-later
#include "symbol_art.h"

#include "canvas.h"
#include "symbol_keys.h"

#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace ruftaslot::assets {

namespace {

using engine::Symbol;

// The art uses the same table as the key squares on the reel strips. Each symbol's flat body is in
// its key colour, so a square at its centre matches the colour beneath it.
QColor keyColour(Symbol symbol) {
    return QColor::fromRgb(kSymbolKeyColours[static_cast<std::size_t>(symbol)]);
}

const QColor kInk{0x24, 0x14, 0x10};

// A ball lit from the upper left whose middle is flat `body`, so a key square on it
// does not show as a patch.
QRadialGradient ball(QPointF centre, qreal radius, QColor body, QColor light, QColor rim) {
    // The highlight at stop 0 sits at the focal point, which is moved up and to the left by 0.35
    // and 0.4 of the radius. Everything from 0.3 to 0.78 is plain `body`.
    QRadialGradient g(centre, radius, centre + QPointF(-radius * 0.35, -radius * 0.4));
    g.setColorAt(0.0, light);
    g.setColorAt(0.3, body);
    g.setColorAt(0.78, body);
    g.setColorAt(1.0, rim);
    return g;
}

QPainterPath circle(QPointF centre, qreal radius) {
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

// This leaves the pen off and a white brush set on the painter.
void glint(QPainter& p, QPointF at, qreal rx, qreal ry, int alpha = 200) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, alpha));
    p.drawEllipse(at, rx, ry);
}

// A heart in `box`, point down.
QPainterPath heart(const QRectF& box) {
    // Maps fractions of the box to points: at(0.5, 1.0) is the middle of its bottom edge.
    auto at = [&](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath p;
    // The outline starts at the bottom point and goes up the left lobe to the cleft at (0.5,
    // 0.18), over the right lobe, and back down. The two halves mirror each other about x 0.5.
    p.moveTo(at(0.5, 1.0));
    p.cubicTo(at(0.38, 0.86), at(0.0, 0.62), at(0.0, 0.3));
    p.cubicTo(at(0.0, 0.1), at(0.14, 0.0), at(0.28, 0.0));
    p.cubicTo(at(0.4, 0.0), at(0.48, 0.08), at(0.5, 0.18));
    p.cubicTo(at(0.52, 0.08), at(0.6, 0.0), at(0.72, 0.0));
    p.cubicTo(at(0.86, 0.0), at(1.0, 0.1), at(1.0, 0.3));
    p.cubicTo(at(1.0, 0.62), at(0.62, 0.86), at(0.5, 1.0));
    p.closeSubpath();
    return p;
}

// Every paint function below draws in a 64-unit box centred on the origin (see paintSymbol). The
// card is 42 x 58.
void paintAce(QPainter& p) {
    QPainterPath card;
    card.addRoundedRect(QRectF(-21, -29, 42, 58), 5, 5);
    QLinearGradient paper(-21, -29, 21, 29);
    paper.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    paper.setColorAt(1, QColor(0xE4, 0xE0, 0xD6));
    paintShape(p, card, paper, QColor(0x6A, 0x64, 0x5A), 1.0);

    // Spade: a heart turned over, on a flared stem.
    QPainterPath spade = heart(QRectF(-15, -17, 30, 27));
    // The transform maps y to -y - 7. The heart's box, from y -17 to 10, therefore lands on
    // itself, with the point now at the top, at y -17.
    spade = QTransform(1, 0, 0, -1, 0, -7).map(spade);
    QPainterPath stem;
    stem.moveTo(0, 2);
    stem.quadTo(1, 12, 7, 17);
    stem.lineTo(-7, 17);
    stem.quadTo(-1, 12, 0, 2);
    // The stem widens from a point at y 2 to 14 wide at y 17. The union makes it part of the
    // spade's outline.
    spade = spade.united(stem);
    paintShape(p, spade, keyColour(Symbol::Ace), QColor(0, 0, 0), 0.8, false);
    glint(p, QPointF(-7.5, -6), 2.6, 1.6, 110);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x10, 0x20));
    p.drawPath(textPath(QStringLiteral("A"), QPointF(-15, -22), 9));
    // The second "A" is the first turned 180° about the origin. It lands at (15, 22), upside down,
    // as in the opposite corner of a card.
    p.drawPath(QTransform().rotate(180).map(textPath(QStringLiteral("A"), QPointF(-15, -22), 9)));
}

void paintBar(QPainter& p) {
    QPainterPath plate;
    plate.addRoundedRect(QRectF(-29, -14, 58, 28), 6, 6);
    QLinearGradient black(0, -14, 0, 14);
    black.setColorAt(0, QColor(0x4A, 0x4A, 0x4E));
    black.setColorAt(0.5, QColor(0x14, 0x14, 0x16));
    black.setColorAt(1, QColor(0x02, 0x02, 0x02));
    paintShape(p, plate, black, QColor(0, 0, 0), 0.8);
    p.setBrush(Qt::NoBrush);
    // This gold ring is inset 1.7 from the plate's edge, and its gradient spans the plate's
    // height.
    p.setPen(QPen(QBrush(gold(-14, 14)), 2.4));
    p.drawRoundedRect(QRectF(-27.3, -12.3, 54.6, 24.6), 5, 5);
    QPainterPath letters = textPath(QStringLiteral("BAR"), QPointF(0, -1.8), 17, 900, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x10, 0x20));
    // The letters are drawn in red moved 1 right and 1 down, then in the key colour on top, so a
    // red edge shows to the lower right.
    p.drawPath(letters.translated(1, 1));
    p.setBrush(keyColour(Symbol::Bar));
    p.drawPath(letters);
}

void paintCherry(QPainter& p) {
    QPen stemPen(QColor(0x3E, 0x6B, 0x12), 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(stemPen);
    p.setBrush(Qt::NoBrush);
    QPainterPath stems;
    stems.moveTo(-7, -4);
    stems.cubicTo(-6, -14, 0, -22, 6, -27);
    stems.moveTo(11, 0);
    stems.cubicTo(11, -10, 8, -20, 6, -27);
    // Both stems meet at (6, -27), where the leaf starts. They are drawn before the cherries so
    // the fruit covers their lower ends.
    p.drawPath(stems);
    QPainterPath leaf;
    leaf.moveTo(6, -27);
    leaf.cubicTo(10, -34, 20, -33, 25, -27);
    leaf.cubicTo(19, -22, 11, -22, 6, -27);
    paintShape(p, leaf, QColor(0x4C, 0xA0, 0x2A), QColor(0x1E, 0x4A, 0x0A), 0.9, false);
    p.setPen(QPen(QColor(0x2A, 0x6A, 0x10), 0.6));
    p.drawLine(QPointF(7, -27), QPointF(22, -27.5));

    const QColor body = keyColour(Symbol::Cherry);
    const QColor light(0xFF, 0x9C, 0xA8);
    const QColor rim(0x4A, 0x00, 0x0C);
    QPointF right(12, 11);
    paintShape(p, circle(right, 12), ball(right, 12, body, light, rim), rim, 0.9);
    glint(p, right + QPointF(-4.5, -5), 2.6, 1.8);
    QPointF left(-8, 6);
    // The left cherry is drawn after the right, so it overlaps it.
    paintShape(p, circle(left, 13), ball(left, 13, body, light, rim), rim, 0.9);
    glint(p, left + QPointF(-5, -6), 2.8, 2.0);
}

void paintCross(QPainter& p) {
    // A cross pattée: four flared arms.
    QPainterPath cross;
    for (int arm = 0; arm < 4; ++arm) {
        QPainterPath a;
        a.moveTo(-4.5, -5);
        a.lineTo(-12, -27);
        a.quadTo(0, -30, 12, -27);
        a.lineTo(4.5, -5);
        a.closeSubpath();
        // Each arm is drawn pointing up, then turned by a multiple of 90°. The union merges the
        // overlapping arms into one outline. Each arm is 9 wide at y -5 and 24 wide at y -27.
        cross = cross.united(QTransform().rotate(90.0 * arm).map(a));
    }
    // The arms' inner corners are about 6.7 from the centre, so a disc of radius 8 fills the gap
    // between them.
    cross = cross.united(circle(QPointF(0, 0), 8));
    paintShape(p, cross, gold(-28, 28), QColor(0x5A, 0x3A, 0x02), 1.1);
    // Only the top and left arms get a highlight.
    p.setPen(QPen(QColor(255, 250, 220, 160), 0.8));
    p.drawLine(QPointF(0, -26), QPointF(0, -10));
    p.drawLine(QPointF(-26, 0), QPointF(-10, 0));

    const QColor body = keyColour(Symbol::Cross);
    QRadialGradient jewel(QPointF(0, 0), 7);
    jewel.setColorAt(0, body);
    jewel.setColorAt(0.55, body);
    jewel.setColorAt(1, QColor(0x00, 0x4A, 0x5A));
    paintShape(p, circle(QPointF(0, 0), 7), jewel, QColor(0x3A, 0x28, 0x00), 1.0, false);
    glint(p, QPointF(-3.6, -3.6), 1.4, 1.0, 230);
}

void paintDollar(QPainter& p) {
    QPainterPath sign = textPath(QStringLiteral("$"), QPointF(0, 0), 62, 900);
    const QColor body = keyColour(Symbol::Dollar);
    paintShape(p, sign, body, QColor(0x06, 0x3A, 0x18), 1.6);
    // A lighter edge on the upper left gives the sign some relief.
    p.save();
    p.setClipPath(sign);
    p.setPen(QPen(QColor(0xB8, 0xF0, 0xC4, 170), 1.6));
    p.setBrush(Qt::NoBrush);
    // The sign's outline is stroked again, moved 1.3 down and to the right. The clip keeps only
    // the parts of that stroke that fall inside the sign.
    p.drawPath(sign.translated(1.3, 1.3));
    p.restore();
}

void paintGrape(QPainter& p) {
    const QColor body = keyColour(Symbol::Grape);
    const QColor light(0xD6, 0xB0, 0xF0);
    const QColor rim(0x28, 0x08, 0x40);
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x12), 2.4, Qt::SolidLine, Qt::RoundCap));
    // The stalk is drawn first, so the berries cover its lower end.
    p.drawLine(QPointF(0, -17), QPointF(2, -28));
    QPainterPath leaf;
    leaf.moveTo(1, -23);
    leaf.cubicTo(6, -32, 18, -31, 23, -25);
    leaf.cubicTo(17, -19, 8, -19, 1, -23);
    paintShape(p, leaf, QColor(0x4C, 0xA0, 0x2A), QColor(0x1E, 0x4A, 0x0A), 0.9, false);

    constexpr qreal r = 7.3;
    const std::array<QPointF, 8> berries = {
        {{-7, -12}, {7, -12}, {-13.5, 0}, {13.5, 0}, {-7, 12}, {7, 12}, {0, 23}, {0, 0}}};
    for (QPointF b : berries) {
        paintShape(p, circle(b, r), ball(b, r, body, light, rim), rim, 0.8);
        glint(p, b + QPointF(-2.8, -3.2), 1.6, 1.1, 190);
    }
}

void paintJackpot(QPainter& p) {
    QPainterPath seven;
    seven.moveTo(-19, -29);
    seven.lineTo(16, -29);
    seven.lineTo(16, -21);
    seven.lineTo(0, 16);
    seven.lineTo(-12, 16);
    seven.lineTo(4, -20);
    seven.lineTo(-19, -20);
    seven.closeSubpath();
    // A thick gold stroke of the seven, moved 1.2 right and 1.6 down, goes under the red fill. It
    // shows as a gold edge to the lower right. Square caps and mitre joins keep the corners sharp.
    p.setPen(QPen(QBrush(gold(-29, 16)), 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(seven.translated(1.2, 1.6));
    paintShape(p, seven, keyColour(Symbol::Jackpot), QColor(0x5A, 0x00, 0x00), 1.0, false);
    p.setPen(QPen(QColor(0xFF, 0xB0, 0xA0), 1.0));
    // The highlight runs 1.5 inside the top bar.
    p.drawLine(QPointF(-17.5, -27.5), QPointF(14.5, -27.5));

    QPainterPath ribbon;
    ribbon.addRoundedRect(QRectF(-27, 19, 54, 11), 3, 3);
    paintShape(p, ribbon, gold(19, 30), QColor(0x5A, 0x3A, 0x02), 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x00, 0x00));
    // The text is centred on y 24.6, next to the ribbon's middle at 24.5.
    p.drawPath(textPath(QStringLiteral("JACKPOT"), QPointF(0, 24.6), 7.4, 900, 0.6));
}

void paintKing(QPainter& p) {
    QPainterPath crown;
    crown.moveTo(-25, 10);
    crown.lineTo(-27, -20);
    crown.lineTo(-13, -5);
    crown.lineTo(0, -25);
    crown.lineTo(13, -5);
    crown.lineTo(27, -20);
    crown.lineTo(25, 10);
    crown.closeSubpath();
    QLinearGradient metal(0, -26, 0, 20);
    const QColor body = keyColour(Symbol::King);
    metal.setColorAt(0.0, QColor(0xFF, 0xF2, 0xB0));
    metal.setColorAt(0.38, body);
    metal.setColorAt(0.7, body);
    metal.setColorAt(1.0, QColor(0x8C, 0x5A, 0x00));
    paintShape(p, crown, metal, QColor(0x5A, 0x38, 0x00), 1.1);
    QPainterPath band;
    // The band runs from y 8 to y 19, over the crown's base at y 10.
    band.addRoundedRect(QRectF(-27, 8, 54, 11), 2, 2);
    paintShape(p, band, gold(8, 19), QColor(0x5A, 0x38, 0x00), 1.0, false);
    // The pearls sit 1 above the crown's three upper tips.
    for (QPointF tip : {QPointF(-27, -21), QPointF(0, -26), QPointF(27, -21)}) {
        paintShape(p, circle(tip, 3.2),
                   ball(tip, 3.2, QColor(0xF4, 0xF0, 0xE8), Qt::white, QColor(0x9A, 0x90, 0x80)),
                   QColor(0x5A, 0x50, 0x40), 0.6, false);
    }
    const std::array<QColor, 3> gems = {QColor(0xD0, 0x10, 0x30), QColor(0x10, 0x60, 0xD0),
                                        QColor(0x10, 0x90, 0x40)};
    for (int i = 0; i < 3; ++i) {
        // The gems are at x -15, 0 and 15, on the band's middle line, y 13.5.
        QPointF at(-15 + 15 * i, 13.5);
        paintShape(p, circle(at, 3.0), ball(at, 3.0, gems[i], Qt::white, gems[i].darker(200)),
                   QColor(0x30, 0x20, 0x00), 0.5, false);
    }
}

void paintLight(QPainter& p) {
    const QColor body = keyColour(Symbol::Light);
    QRadialGradient halo(QPointF(0, -4), 31);
    halo.setColorAt(0, QColor(0xFF, 0xE0, 0x40, 150));
    halo.setColorAt(1, QColor(0xFF, 0xE0, 0x40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    // The halo fades to fully transparent at radius 31.
    p.drawEllipse(QPointF(0, -4), 31, 31);
    p.setPen(QPen(QColor(0xF0, 0x9A, 0x00), 2.0, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        // The rays are 0.316π (about 57°) apart, from -171° to 170°, leaving one gap pointing
        // left. Each runs from radius 22 to radius 28 around (0, -4).
        double angle = std::numbers::pi * (-0.95 + 0.316 * i);
        QPointF dir(std::cos(angle), std::sin(angle));
        p.drawLine(QPointF(0, -4) + dir * 22, QPointF(0, -4) + dir * 28);
    }

    QPainterPath bulb;
    bulb.addEllipse(QPointF(0, -4), 17, 17);
    QPainterPath neck;
    neck.moveTo(-12, 6);
    neck.quadTo(-7, 12, -7, 15);
    neck.lineTo(7, 15);
    neck.quadTo(7, 12, 12, 6);
    neck.closeSubpath();
    // The bulb is a circle of radius 17 joined to a neck. The neck is 24 wide at y 6 and narrows
    // to 14 at y 15, where the base begins.
    bulb = bulb.united(neck);
    QRadialGradient glass(QPointF(0, -4), 19);
    glass.setColorAt(0, body);
    glass.setColorAt(0.6, body);
    // The glass gradient's radius (19) is larger than the bulb's (17), so the amber last stop only
    // partly shows at the rim.
    glass.setColorAt(1, QColor(0xF0, 0xB0, 0x10));
    paintShape(p, bulb, glass, QColor(0x8A, 0x5A, 0x00), 1.1);
    glint(p, QPointF(-7.5, -12), 3.5, 2.2, 220);
    p.setPen(QPen(QColor(0xE0, 0x70, 0x00), 0.9));
    p.setBrush(Qt::NoBrush);
    QPainterPath filament;
    filament.moveTo(-3, 13);
    filament.lineTo(-3, 7);
    filament.lineTo(-1.5, 5);
    filament.lineTo(0, 7);
    filament.lineTo(1.5, 5);
    filament.lineTo(3, 7);
    filament.lineTo(3, 13);
    p.drawPath(filament);

    QPainterPath base;
    base.addRoundedRect(QRectF(-8, 15, 16, 11), 2, 2);
    // horizontal is true, so the chrome bands run across the base from x -8 to x 8.
    paintShape(p, base, chrome(-8, 8, true), QColor(0x40, 0x44, 0x4A), 0.9, false);
    p.setPen(QPen(QColor(0x50, 0x56, 0x5E), 0.9));
    for (qreal y : {18.5, 21.5, 24.5}) {
        // The lines rise by 1 from left to right.
        p.drawLine(QPointF(-8, y), QPointF(8, y - 1));
    }
    QPainterPath tip;
    tip.addRoundedRect(QRectF(-4, 26, 8, 3), 1.5, 1.5);
    paintShape(p, tip, QColor(0x40, 0x40, 0x44), QColor(0x20, 0x20, 0x20), 0.5, false);
}

void paintQueen(QPainter& p) {
    const QColor body = keyColour(Symbol::Queen);
    QPainterPath h = heart(QRectF(-25, -17, 50, 45));
    // The focal point is up and to the left of the centre, so the pink highlight sits there.
    QRadialGradient fill(QPointF(0, 2), 30, QPointF(-10, -8));
    fill.setColorAt(0.0, QColor(0xFF, 0xC8, 0xDC));
    fill.setColorAt(0.28, body);
    fill.setColorAt(0.75, body);
    fill.setColorAt(1.0, QColor(0x80, 0x10, 0x40));
    paintShape(p, h, fill, QColor(0x60, 0x08, 0x30), 1.1);
    glint(p, QPointF(-13, -9), 3.6, 2.2, 180);

    // A tiara sits in the heart's cleft.
    QPainterPath tiara;
    tiara.moveTo(-11, -12);
    tiara.lineTo(-13, -24);
    tiara.lineTo(-6, -17);
    tiara.lineTo(0, -29);
    tiara.lineTo(6, -17);
    tiara.lineTo(13, -24);
    tiara.lineTo(11, -12);
    // The bottom curves up to y -10.5 in the middle. It rests in the heart's cleft, which is at y
    // -8.9.
    tiara.quadTo(0, -9, -11, -12);
    tiara.closeSubpath();
    paintShape(p, tiara, gold(-29, -10), QColor(0x5A, 0x38, 0x00), 0.9, false);
    paintShape(
        p, circle(QPointF(0, -18), 2.2),
        ball(QPointF(0, -18), 2.2, QColor(0x30, 0xC0, 0xF0), Qt::white, QColor(0x00, 0x50, 0x80)),
        QColor(0x30, 0x20, 0x00), 0.4, false);
}

QPainterPath star(qreal outer, qreal inner, QPointF centre) {
    QPainterPath s;
    // Ten points, 36° apart, alternate between the outer and inner radius. The first is an outer
    // point straight up (-0.5π).
    for (int i = 0; i < 10; ++i) {
        double angle = std::numbers::pi * (-0.5 + i / 5.0);
        qreal r = i % 2 == 0 ? outer : inner;
        QPointF pt = centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
        if (i == 0) {
            s.moveTo(pt);
        } else {
            s.lineTo(pt);
        }
    }
    s.closeSubpath();
    return s;
}

void paintWild(QPainter& p) {
    QPainterPath s = star(26, 11.5, QPointF(0, -1));
    QConicalGradient rainbow(QPointF(0, -1), 90);
    const std::array<QColor, 7> hues = {QColor(0xFF, 0x30, 0x30), QColor(0xFF, 0x9A, 0x00),
                                        QColor(0xFF, 0xE0, 0x00), QColor(0x30, 0xC0, 0x40),
                                        QColor(0x20, 0x80, 0xFF), QColor(0xA0, 0x40, 0xE0),
                                        QColor(0xFF, 0x30, 0x30)};
    for (std::size_t i = 0; i < hues.size(); ++i) {
        // The stops are at i / 6. The first and last colours are the same red, so the sweep has no
        // seam at its join.
        rainbow.setColorAt(static_cast<qreal>(i) / 6.0, hues[i]);
    }
    paintShape(p, s, rainbow, QColor(0x30, 0x10, 0x40), 1.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
    // A smaller star outline in translucent white, drawn inside the rainbow star.
    p.drawPath(star(21, 9, QPointF(0, -1)));

    // A cut diamond in the middle.
    QPainterPath gem;
    gem.moveTo(0, -8);
    gem.lineTo(7.5, 0);
    gem.lineTo(0, 8);
    gem.lineTo(-7.5, 0);
    gem.closeSubpath();
    paintShape(p, gem, keyColour(Symbol::Wild), QColor(0x20, 0x40, 0x60), 0.9, false);
    p.setPen(QPen(QColor(0x50, 0x90, 0xB0), 0.6));
    p.drawLine(QPointF(-7.5, 0), QPointF(-3, 0));
    p.drawLine(QPointF(3, 0), QPointF(7.5, 0));
    glint(p, QPointF(-2.4, -4.2), 1.3, 0.9, 240);

    QPainterPath word = textPath(QStringLiteral("WILD"), QPointF(0, 28), 10, 900, 0.8);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(word);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x10, 0x70));
    // The word is first stroked white at 2.2, then filled in purple. The fill covers the inner
    // half of the stroke, leaving a white edge 1.1 wide around the letters.
    p.drawPath(word);
}

void paintDouble(QPainter& p) {
    const QColor body = keyColour(Symbol::Double);
    QRadialGradient disc(QPointF(0, 0), 27, QPointF(-9, -11));
    disc.setColorAt(0.0, QColor(0x9C, 0xB8, 0xFF));
    disc.setColorAt(0.3, body);
    disc.setColorAt(0.8, body);
    disc.setColorAt(1.0, QColor(0x0A, 0x1E, 0x60));
    paintShape(p, circle(QPointF(0, 0), 27), gold(-27, 27), QColor(0x5A, 0x38, 0x00), 1.0);
    // A gold disc of radius 27 under a blue one of radius 23 leaves a gold ring 4 wide.
    paintShape(p, circle(QPointF(0, 0), 23), disc, QColor(0x30, 0x20, 0x00), 0.8, false);

    QPainterPath two = textPath(QStringLiteral("2X"), QPointF(0, -11), 21, 900, 0.5);
    p.setPen(QPen(QColor(0x0A, 0x1A, 0x50), 2.0));
    p.setBrush(Qt::white);
    p.drawPath(two);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The second fill covers the inner half of the dark 2.0 stroke, so about 1 unit of outline
    // shows outside "2X".
    p.drawPath(two);
    p.setBrush(QColor(0xFF, 0xE0, 0x70));
    p.drawPath(textPath(QStringLiteral("DOUBLE"), QPointF(0, 9), 7.6, 900, 0.5));
}

} // namespace

void paintSymbol(QPainter& painter, Symbol symbol, QPointF centre, qreal size) {
    painter.save();
    painter.translate(centre);
    // Each symbol's art is drawn in a 64-unit box around the origin. The reel strips' size of 60
    // scales it by 0.9375.
    painter.scale(size / 64.0, size / 64.0);
    // A symbol not listed here draws nothing.
    switch (symbol) {
    case Symbol::Ace:
        paintAce(painter);
        break;
    case Symbol::Bar:
        paintBar(painter);
        break;
    case Symbol::Cherry:
        paintCherry(painter);
        break;
    case Symbol::Cross:
        paintCross(painter);
        break;
    case Symbol::Dollar:
        paintDollar(painter);
        break;
    case Symbol::Grape:
        paintGrape(painter);
        break;
    case Symbol::Jackpot:
        paintJackpot(painter);
        break;
    case Symbol::King:
        paintKing(painter);
        break;
    case Symbol::Light:
        paintLight(painter);
        break;
    case Symbol::Queen:
        paintQueen(painter);
        break;
    case Symbol::Wild:
        paintWild(painter);
        break;
    case Symbol::Double:
        paintDouble(painter);
        break;
    }
    // restore() also brings back the caller's pen and brush, which the paint functions change.
    painter.restore();
}

} // namespace ruftaslot::assets
