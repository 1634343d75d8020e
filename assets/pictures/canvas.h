// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace ruftaslot::assets {

// Every picture is drawn at twice the screen density and saved as 192 dpi, so a
// picture of w x h screen pixels holds 2w x 2h pixels.
inline constexpr int kDensity = 2;
inline constexpr int kDotsPerMeter = 7559;

// A picture of the given size in screen pixels, filled with `fill`.
QImage makeCanvas(int width, int height, QColor fill = Qt::transparent);

// An antialiased painter on `canvas` whose unit is `scale` canvas pixels: a screen
// pixel unless told otherwise.
void beginPainting(QPainter& painter, QImage& canvas, qreal scale = kDensity);

// Writes `canvas` as PNG under `path`; false when it cannot be written.
bool savePicture(QImage canvas, const QString& path);

// The machine window's background.
inline const QColor kNavy{0x10, 0x10, 0x28};

// Vertical gradients of the cabinet's materials over [top, bottom].
QLinearGradient chrome(qreal top, qreal bottom, bool horizontal = false);
QLinearGradient gold(qreal top, qreal bottom, bool horizontal = false);
QLinearGradient lacquer(qreal top, qreal bottom);

// `path` filled with `brush` over a soft shadow, outlined with `outline`.
void paintShape(QPainter& painter, const QPainterPath& path, const QBrush& brush, QColor outline,
                qreal outlineWidth = 1.2, bool shadow = true);

// Text as a path, centred on `centre`, in the given pixel size and weight.
QPainterPath textPath(const QString& text, QPointF centre, qreal pixelSize, int weight = 700,
                      qreal letterSpacing = 0, bool condensed = false);

// A bevelled metal frame filling `outer` minus `inner`.
void paintFrame(QPainter& painter, const QRectF& outer, const QRectF& inner, qreal radius,
                const QBrush& metal);

} // namespace ruftaslot::assets
