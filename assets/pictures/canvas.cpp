// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QFont>

#include <cmath>

namespace ruftaslot::assets {

// Inches per metre is 0.0254, so at density 2 this is 2 * 96 / 0.0254 = 7559.06, rounded to 7559.
// The product density * 96 is taken in int before the division.
int dotsPerMeter(int density) { return static_cast<int>(std::lround(density * 96 / 0.0254)); }

QImage makeCanvas(int width, int height, int density, QColor fill) {
    // Screen sizes are multiplied by the density, so 74 x 116 at density 2 gives a 148 x 232
    // image.
    QImage canvas(width * density, height * density, QImage::Format_ARGB32_Premultiplied);
    // Every pixel starts as `fill`, so any part a painter leaves untouched keeps it. With the
    // default, that part stays transparent.
    canvas.fill(fill);
    return canvas;
}

void beginPainting(QPainter& painter, QImage& canvas, qreal scale) {
    // begin() puts the painter back to its default settings, so the hints and the scale must come
    // after it.
    painter.begin(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // At density 2 a line from x 0 to x 74 covers canvas pixels 0 to 148, so callers can use the
    // same coordinates at every density.
    painter.scale(scale, scale);
}

// The canvas is a by-value parameter, so changing its resolution and format here leaves the
// caller's image as it was.
bool savePicture(QImage canvas, int density, const QString& path) {
    canvas.setDotsPerMeterX(dotsPerMeter(density));
    canvas.setDotsPerMeterY(dotsPerMeter(density));
    // The painting format stores premultiplied alpha; this converts it to straight alpha before
    // writing. save()'s failure is returned unchanged.
    return canvas.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

namespace {

QLinearGradient ramp(qreal from, qreal to, bool horizontal) {
    // The gradient runs along one axis only and does not change across the other. For example,
    // chrome(8, 26) changes colour from y 8 to y 26 and is the same at every x.
    return horizontal ? QLinearGradient(from, 0, to, 0) : QLinearGradient(0, from, 0, to);
}

} // namespace

// The stops go bright, then a dark band near the middle (0.45), then bright again (0.82), and end
// dark. Outside [top, bottom] the end colours carry on.
QLinearGradient chrome(qreal top, qreal bottom, bool horizontal) {
    auto g = ramp(top, bottom, horizontal);
    g.setColorAt(0.0, QColor(0xFA, 0xFB, 0xFC));
    g.setColorAt(0.18, QColor(0xC9, 0xCF, 0xD6));
    g.setColorAt(0.45, QColor(0x7D, 0x86, 0x91));
    g.setColorAt(0.55, QColor(0xB8, 0xC0, 0xC8));
    g.setColorAt(0.82, QColor(0xEE, 0xF1, 0xF4));
    g.setColorAt(1.0, QColor(0x5A, 0x62, 0x6C));
    return g;
}

QLinearGradient gold(qreal top, qreal bottom, bool horizontal) {
    auto g = ramp(top, bottom, horizontal);
    g.setColorAt(0.0, QColor(0xFF, 0xF4, 0xC2));
    g.setColorAt(0.25, QColor(0xF2, 0xC8, 0x4B));
    g.setColorAt(0.5, QColor(0xB0, 0x7D, 0x12));
    g.setColorAt(0.7, QColor(0xE8, 0xB8, 0x3A));
    g.setColorAt(1.0, QColor(0x7A, 0x52, 0x08));
    return g;
}

// Unlike chrome and gold, this one is always vertical. It darkens steadily from top to bottom.
QLinearGradient lacquer(qreal top, qreal bottom) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, QColor(0xB3, 0x1B, 0x24));
    g.setColorAt(0.35, QColor(0x8A, 0x0F, 0x17));
    g.setColorAt(1.0, QColor(0x45, 0x05, 0x0A));
    return g;
}

void paintShape(QPainter& painter, const QPainterPath& path, const QBrush& brush, QColor outline,
                qreal outlineWidth, bool shadow) {
    // The shadow is the same path moved 1.2 right and 1.6 down, filled with translucent black, and
    // drawn before the shape. Only a sliver to the lower right still shows. save/restore keeps the
    // offset away from the shape itself.
    if (shadow) {
        painter.save();
        painter.translate(1.2, 1.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        painter.drawPath(path);
        painter.restore();
    }
    // The brush and pen set here stay on the painter after the call, so later drawing has to set
    // its own.
    painter.setBrush(brush);
    // A width of 0 or less turns the outline off. A QPen of width 0 would still draw a one-pixel
    // cosmetic line.
    if (outlineWidth > 0) {
        QPen pen(outline, outlineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawPath(path);
}

QPainterPath textPath(const QString& text, QPointF centre, qreal pixelSize, int weight,
                      qreal letterSpacing, bool condensed) {
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    font.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0) {
        // Spacing is given in final pixels but is applied to the 100-pixel font. Example: a
        // spacing of 2 at size 17 becomes 2 * 100 / 17 ≈ 11.8 units, and the later scale turns
        // that back into 2.
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing * 100 / pixelSize);
    }
    QPainterPath path;
    // The baseline starts at y 0. The path is positioned again below, so this starting place does
    // not matter.
    path.addText(0, 0, font, text);
    // Drawn large and scaled down, so small text keeps its shapes.
    QTransform scale = QTransform::fromScale(pixelSize / 100, pixelSize / 100);
    path = scale.map(path);
    QRectF box = path.boundingRect();
    // The path is centred on the ink of its glyphs, not on the baseline or the font's line height.
    // Text that is all capitals and text with descenders therefore sit at different baselines for
    // the same centre. Empty text has an empty box.
    path.translate(centre - box.center());
    return path;
}

void paintFrame(QPainter& painter, const QRectF& outer, const QRectF& inner, qreal radius,
                const QBrush& metal) {
    QPainterPath ring;
    ring.addRoundedRect(outer, radius, radius);
    QPainterPath hole;
    hole.addRoundedRect(inner, radius * 0.6, radius * 0.6);
    // Only the band between the two rounded rectangles is filled. The inner corners use 0.6 of the
    // radius.
    ring = ring.subtracted(hole);
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawPath(ring);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 0.6));
    // With the rectangle inset by 0.4, the white 0.6 pen stays inside `outer`, so the highlight is
    // not cut off at the canvas edge.
    painter.drawRoundedRect(outer.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 0.6));
    // The rectangle grows by half the pen width (0.3), so the dark line's inner edge lies exactly
    // on the edge of the hole and the line sits on the metal.
    painter.drawRoundedRect(inner.adjusted(-0.3, -0.3, 0.3, 0.3), radius * 0.6, radius * 0.6);
}

} // namespace ruftaslot::assets
