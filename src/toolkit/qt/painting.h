#pragma once

#include "toolkit/color.h"
#include "toolkit/control.h"

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;

namespace ruftaslot::toolkit::qt {

// Drawing of the controls and the window frames. Every function draws in screen
// pixels of the program's 640 x 480 screen; the painter carries the scale.

QColor toQColor(Color color);
// The face font of a control: "MS Sans Serif" becomes DejaVu Sans, sized in points
// at 96 dots per inch.
QFont controlFont(const Font& font);
// The font of title bars, menus and dialogs; scale enlarges it for widgets that
// are not drawn through the scaled painter.
QFont chromeFont(bool bold, int scale = 1);

enum class Edge { Raised, Sunken, Pressed, Etched };
// A 3D edge two pixels wide just inside rect.
void drawEdge(QPainter& painter, const QRectF& rect, Edge edge);

// Text of a caption with its access letter underlined.
void drawCaption(QPainter& painter, const QRectF& rect, int flags, const std::string& caption);

// The rect a control draws into: its own, or for a label that sizes itself, the
// size of its text from the same top-left corner.
QRectF drawnRect(const Control& control, const QRectF& designed);

// Draws one control (not its children) into rect.
void paintControl(QPainter& painter, const Control& control, const QRectF& rect, bool pressed,
                  int scrollOffset);

// Window frame parts.
void drawTitleBar(QPainter& painter, const QRectF& rect, const QString& caption, bool active,
                  const class Picture* icon, bool minButton, bool maxButton, bool closeButton);

// Picture drawn at its own size with its top-left corner at topLeft, one picture
// pixel to a device pixel where the densities agree.
void drawPicture(QPainter& painter, const Picture& picture, QPointF topLeft);
void drawPictureStretched(QPainter& painter, const Picture& picture, const QRectF& rect);

// Rows of a file list and lines of a text box.
double lineHeight(const Control& control);

inline constexpr double kScrollBarWidth = 16;

} // namespace ruftaslot::toolkit::qt
