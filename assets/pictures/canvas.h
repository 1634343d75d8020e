// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace ruftaslot::assets {

// A picture drawn at density d holds d x d pixels for each screen pixel and is saved
// with d times 96 dpi, so a picture of w x h screen pixels holds dw x dh pixels.
inline constexpr int kDefaultDensity = 2;
// Pixels a metre saved with a picture of `density` (7559 at 2).
int dotsPerMeter(int density);

// A picture of the given size in screen pixels at `density`, filled with `fill`.
QImage makeCanvas(int width, int height, int density, QColor fill = Qt::transparent);

// An antialiased painter on `canvas` whose unit is `scale` canvas pixels: pass the
// canvas's density to paint in screen pixels.
void beginPainting(QPainter& painter, QImage& canvas, qreal scale);

// Writes `canvas`, drawn at `density`, as PNG under `path`; false when it cannot be written.
bool savePicture(QImage canvas, int density, const QString& path);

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
