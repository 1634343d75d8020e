/*
 * Draws the game's controls and window title bars with a QPainter. paintControl picks a painter by
 * the control's kind; each one fills its background, draws a two-pixel 3D edge through drawEdge
 * and ring, then clips to the area inside the edge and draws text or a picture between save and
 * restore, so the caller's painter comes back with its clip, font and transform as they were. Text
 * boxes and file lists take a scroll offset in lines or rows and draw their own scroll bar when
 * there is more than fits. Pictures go through blit, which works in device pixels so a QtPicture
 * is scaled once to the device size and drawn one to one. controlFont and chromeFont both give a
 * narrowed DejaVu Sans.
 */
#include "toolkit/qt/painting.h"

#include "toolkit/file_list.h"
#include "toolkit/qt/qt_pictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ruftaslot::toolkit::qt {

namespace {

// The greys of the 3D look: kFace fills buttons and thumbs, and the light, white, shadow and dark
// shades make the outer and inner rings of each edge.
const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kLight(0xDF, 0xDF, 0xDF);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDark(0x00, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kHighlight(0x00, 0x00, 0x80);

// DejaVu Sans is wider than the face the layouts were drawn for; narrowing it
// keeps the captions inside their labels.
constexpr int kSansStretch = 80;

// Each CRLF pair becomes one newline so the text breaks once per line; a lone "\r" is left as it
// is.
QString lines(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// Flat caps end the line exactly at its end points, so the four sides of a ring do not stick out
// past one another.
void line(QPainter& painter, QPointF a, QPointF b, const QColor& color) {
    painter.setPen(QPen(color, 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(a, b);
}

// One ring of an edge: top and left in one colour, bottom and right in the other.
void ring(QPainter& painter, const QRectF& r, const QColor& topLeft, const QColor& bottomRight) {
    // The half-pixel insets put each side on the centre of the outermost pixel row or column, so a
    // one-pixel pen covers exactly one pixel and does not blur over two. For a rect from x 0 with
    // width 10, right() is 10, so l is 0.5 and rr is 9.5, which is pixel column 9.
    const double l = r.left() + 0.5;
    const double t = r.top() + 0.5;
    const double rr = r.right() - 0.5;
    const double b = r.bottom() - 0.5;
    line(painter, {l, b}, {l, t}, topLeft);
    line(painter, {l, t}, {rr, t}, topLeft);
    line(painter, {rr, t}, {rr, b}, bottomRight);
    line(painter, {rr, b}, {l, b}, bottomRight);
}

// first, shown and total all count lines or rows. The arrow buttons are square at the bar's width,
// but each is no taller than half the bar.
void drawScrollBar(QPainter& painter, const QRectF& bar, double first, double shown, double total) {
    painter.fillRect(bar, QColor(0xE8, 0xE8, 0xE8));
    const double w = bar.width();
    const QRectF up(bar.left(), bar.top(), w, std::min(w, bar.height() / 2));
    const QRectF down(bar.left(), bar.bottom() - up.height(), w, up.height());
    for (const double dir : {-1.0, 1.0}) {
        const QRectF& button = dir < 0 ? up : down;
        painter.fillRect(button, kFace);
        drawEdge(painter, button, Edge::Raised);
        const QPointF c = button.center();
        const double s = w / 5;
        QPainterPath arrow;
        // With dir -1, for the up button, the base lies at c.y + s/2 and the tip at c.y - s/2, so
        // the arrow points up; dir 1 turns it down.
        arrow.moveTo(c.x() - s, c.y() - dir * s / 2);
        arrow.lineTo(c.x() + s, c.y() - dir * s / 2);
        arrow.lineTo(c.x(), c.y() + dir * s / 2);
        arrow.closeSubpath();
        painter.fillPath(arrow, kDark);
    }
    const double track = down.top() - up.bottom();
    // No thumb is drawn when everything fits or when the track is 8 pixels or less. For a track of
    // 100, shown 10 and total 40, the thumb is 25 long; with first at 15 its top is up.bottom() +
    // 75 * 15 / 30, which is 37.5 below the up button.
    if (total > shown && track > 8) {
        const double length = std::max(8.0, track * shown / total);
        const double top = up.bottom() + (track - length) * first / (total - shown);
        const QRectF thumb(bar.left(), top, w, length);
        painter.fillRect(thumb, kFace);
        drawEdge(painter, thumb, Edge::Raised);
    }
}

// Only an opaque label fills its rect. A border takes the outer two pixels, and the text then
// starts inside them. An empty caption leaves just the background and the edge.
void paintLabel(QPainter& painter, const Control& label, const QRectF& rect) {
    if (label.opaque()) {
        painter.fillRect(rect, toQColor(label.backColor()));
    }
    QRectF inner = rect;
    if (label.border()) {
        drawEdge(painter, rect, Edge::Sunken);
        inner = rect.adjusted(2, 2, -2, -2);
    }
    if (label.caption().empty()) {
        return;
    }
    int align = Qt::AlignLeft;
    if (label.alignment() == Alignment::Centre) {
        align = Qt::AlignHCenter;
    } else if (label.alignment() == Alignment::Right) {
        align = Qt::AlignRight;
    }
    // The clip keeps wrapped text that runs long inside the label, and restore drops the clip and
    // font again for the next control.
    painter.save();
    painter.setClipRect(inner, Qt::IntersectClip);
    painter.setFont(controlFont(label.font()));
    painter.setPen(toQColor(label.foreColor()));
    drawCaption(painter, inner, align | Qt::AlignTop | Qt::TextWordWrap, label.caption());
    painter.restore();
}

// A pressed button moves its text one pixel down and right. A disabled one draws its caption
// twice, white offset by one pixel and then grey on top, which gives the embossed look. The clip
// keeps the text inside the two-pixel edge.
void paintButton(QPainter& painter, const Control& button, const QRectF& rect, bool pressed) {
    painter.fillRect(rect, toQColor(button.backColor()));
    drawEdge(painter, rect, pressed ? Edge::Pressed : Edge::Raised);
    painter.save();
    painter.setClipRect(rect.adjusted(2, 2, -2, -2), Qt::IntersectClip);
    painter.setFont(controlFont(button.font()));
    QRectF text = rect;
    if (pressed) {
        text.translate(1, 1);
    }
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    if (button.enabled()) {
        painter.setPen(toQColor(button.foreColor()));
        drawCaption(painter, text, flags, button.caption());
    } else {
        painter.setPen(kWhite);
        drawCaption(painter, text.translated(1, 1), flags, button.caption());
        painter.setPen(kShadow);
        drawCaption(painter, text, flags, button.caption());
    }
    painter.restore();
}

void paintFrame(QPainter& painter, const Control& frame, const QRectF& rect) {
    const QFont font = controlFont(frame.font());
    const QFontMetricsF metrics(font);
    painter.fillRect(rect, toQColor(frame.backColor()));
    // The ring starts half a line of text down, so the caption sits across its top edge. With a
    // font height of 13, the box starts 6 pixels below rect.top().
    const QRectF box = rect.adjusted(0, std::floor(metrics.height() / 2), 0, 0);
    ring(painter, box, kShadow, kWhite);
    ring(painter, box.adjusted(1, 1, -1, -1), kWhite, kShadow);
    if (frame.caption().empty()) {
        return;
    }
    const QString shown = QString::fromStdString(displayCaption(frame.caption()));
    // The caption sits 8 pixels in, 4 pixels wider than its text. Filling that rect with the back
    // colour cuts the ring away behind the caption before the caption is drawn.
    const QRectF text(rect.left() + 8, rect.top(), metrics.horizontalAdvance(shown) + 4,
                      metrics.height());
    painter.fillRect(text, toQColor(frame.backColor()));
    painter.setFont(font);
    painter.setPen(toQColor(frame.enabled() ? frame.foreColor() : Color{0x808080}));
    drawCaption(painter, text, Qt::AlignCenter, frame.caption());
}

void paintTextBox(QPainter& painter, const TextBox& box, const QRectF& rect, int firstLine) {
    painter.fillRect(rect, toQColor(box.backColor()));
    drawEdge(painter, rect, Edge::Sunken);
    QRectF inner = rect.adjusted(2, 2, -2, -2);
    const QFont font = controlFont(box.font());
    const double lh = QFontMetricsF(font).lineSpacing();
    const QString text = lines(box.text());
    // The scroll bar takes kScrollBarWidth from the right of the inner rect. The total line count
    // comes from wrapping the text in the width that is left, and the visible count is the whole
    // lines that fit.
    if (box.verticalScrollBar()) {
        const QRectF bar(inner.right() - kScrollBarWidth, inner.top(), kScrollBarWidth,
                         inner.height());
        inner.setRight(bar.left());
        const QRectF all =
            QFontMetricsF(font).boundingRect(inner.adjusted(2, 1, -1, 0), Qt::TextWordWrap, text);
        const double total = std::ceil(all.height() / lh);
        drawScrollBar(painter, bar, firstLine, std::floor(inner.height() / lh), total);
    }
    painter.save();
    painter.setClipRect(inner, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(box.enabled() ? toQColor(box.foreColor()) : kShadow);
    // A single-line box is centred vertically and never wraps; a multi-line box wraps from the
    // top.
    const int flags = box.multiLine() ? Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap
                                      : Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    QRectF textRect = inner.adjusted(2, 1, -1, 0);
    // Scrolling moves the text rect up by firstLine lines and makes it taller by the same amount,
    // so its bottom stays put while the clip hides the lines above. With a line spacing of 15 and
    // firstLine 2, the rect moves 30 up and grows 30 taller.
    textRect.translate(0, -firstLine * lh);
    textRect.setHeight(textRect.height() + firstLine * lh);
    painter.drawText(textRect, flags, text);
    painter.restore();
}

void paintFileList(QPainter& painter, const FileList& list, const QRectF& rect, int firstRow) {
    painter.fillRect(rect, toQColor(list.backColor()));
    drawEdge(painter, rect, Edge::Sunken);
    QRectF inner = rect.adjusted(2, 2, -2, -2);
    const double lh = lineHeight(list);
    const auto& items = list.items();
    // The bar appears only when there are more items than whole rows fit. A partly visible last
    // row is still drawn, and the clip cuts it.
    const double rows = std::floor(inner.height() / lh);
    if (static_cast<double>(items.size()) > rows) {
        const QRectF bar(inner.right() - kScrollBarWidth, inner.top(), kScrollBarWidth,
                         inner.height());
        inner.setRight(bar.left());
        drawScrollBar(painter, bar, firstRow, rows, static_cast<double>(items.size()));
    }
    painter.save();
    painter.setClipRect(inner, Qt::IntersectClip);
    painter.setFont(controlFont(list.font()));
    // The loop stops at the first row whose top reaches the bottom of the inner rect, so only the
    // rows on screen are drawn.
    for (int i = firstRow; i < static_cast<int>(items.size()); ++i) {
        const QRectF row(inner.left(), inner.top() + (i - firstRow) * lh, inner.width(), lh);
        if (row.top() >= inner.bottom()) {
            break;
        }
        // The selected row is drawn in navy with white text; a listIndex that matches no row
        // highlights nothing.
        const bool selected = i == list.listIndex();
        if (selected) {
            painter.fillRect(row, kHighlight);
        }
        painter.setPen(selected ? kWhite : list.enabled() ? toQColor(list.foreColor()) : kShadow);
        painter.drawText(row.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(items[static_cast<std::size_t>(i)]));
    }
    painter.restore();
}

void paintPictureBox(QPainter& painter, const Control& box, const QRectF& rect) {
    QRectF inner = rect;
    if (box.border()) {
        inner = rect.adjusted(2, 2, -2, -2);
    }
    const Picture* picture = box.picture().get();
    // The background fill is skipped only when a QtPicture with no alpha channel is at least as
    // large as the inner rect, because then the picture paints every pixel that fill would paint.
    const bool covered = picture != nullptr && picture->widthPx() >= inner.width() &&
                         picture->heightPx() >= inner.height() &&
                         dynamic_cast<const QtPicture*>(picture) != nullptr &&
                         !static_cast<const QtPicture*>(picture)->image().hasAlphaChannel();
    if (!covered) {
        painter.fillRect(inner, toQColor(box.backColor()));
    }
    if (picture != nullptr) {
        painter.save();
        painter.setClipRect(inner, Qt::IntersectClip);
        // The picture is drawn at its own size from the inner top-left corner, and the clip cuts
        // off anything past the inner rect.
        drawPicture(painter, *picture, inner.topLeft());
        painter.restore();
    }
    // The edge is drawn last, over the outer two pixels, so a picture drawn near it cannot cover
    // it.
    if (box.border()) {
        drawEdge(painter, rect, Edge::Sunken);
    }
}

// A stretched image fills rect; otherwise it keeps its own size from rect's top-left corner. The
// border is one black pixel all round, drawn over the picture.
void paintImage(QPainter& painter, const Image& image, const QRectF& rect) {
    if (const Picture* picture = image.picture().get()) {
        if (image.stretch()) {
            drawPictureStretched(painter, *picture, rect);
        } else {
            drawPicture(painter, *picture, rect.topLeft());
        }
    }
    if (image.border()) {
        ring(painter, rect, kDark, kDark);
    }
}

void paintLine(QPainter& painter, const Line& shape, QPointF origin) {
    // The end points are twips offset from origin and are divided into pixels. The extra half
    // pixel in y puts a horizontal one-pixel line on a single pixel row.
    constexpr double kPx = kTwipsPerPixel;
    painter.save();
    painter.setPen(QPen(toQColor(shape.foreColor()), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(origin + QPointF(shape.x1() / kPx, shape.y1() / kPx + 0.5),
                     origin + QPointF(shape.x2() / kPx, shape.y2() / kPx + 0.5));
    painter.restore();
}

// Where a picture's pixmap goes on the device: the device-pixel rect of target,
// and the part of it the clip leaves.
void blit(QPainter& painter, const QtPicture& picture, const QRectF& target) {
    // The target goes through the painter's transform and is then multiplied by the pixel ratio
    // and rounded. With a ratio of 2 and a mapped left of 10.3, the device left is lround(20.6),
    // which is 21.
    const QTransform toWidget = painter.transform();
    const QRectF widgetTarget = toWidget.mapRect(target);
    const double ratio = painter.device()->devicePixelRatioF();
    const QRect device(static_cast<int>(std::lround(widgetTarget.left() * ratio)),
                       static_cast<int>(std::lround(widgetTarget.top() * ratio)),
                       static_cast<int>(std::lround(widgetTarget.width() * ratio)),
                       static_cast<int>(std::lround(widgetTarget.height() * ratio)));
    if (device.isEmpty()) {
        return;
    }
    // The rounded device rect goes back into logical units and is cut down to the clip, mapped by
    // the same transform, so only the part that shows gets drawn.
    QRectF visible = QRectF(device.topLeft() / ratio, device.size() / ratio);
    if (painter.hasClipping()) {
        visible &= toWidget.mapRect(painter.clipBoundingRect());
    }
    if (visible.isEmpty()) {
        return;
    }
    // Raster images draw as fast as pixmaps and need no second copy; the source
    // rect in device pixels against the target in widget pixels keeps them 1:1.
    const QImage& pixels = picture.scaled(device.size());
    // The source rect is the visible part, taken in the scaled image's own device pixels. For a
    // device left of 21 and a visible left of 12 at ratio 2, the source starts at x 3.
    const QRectF source((visible.left() * ratio - device.left()),
                        (visible.top() * ratio - device.top()), visible.width() * ratio,
                        visible.height() * ratio);
    painter.save();
    // With the transform reset, visible, which is already mapped, is used as it stands and is not
    // mapped a second time.
    painter.resetTransform();
    painter.drawImage(visible, pixels, source);
    painter.restore();
}

} // namespace

// The result is always opaque; only red, green and blue are carried over.
QColor toQColor(Color color) { return QColor(color.red(), color.green(), color.blue()); }

QFont controlFont(const Font& font) {
    QFont qfont(QStringLiteral("DejaVu Sans"));
    // Points become pixels at 96 per 72, rounded. So 8 points gives 10.67, which rounds to 11
    // pixels, and 12 points gives 16.
    qfont.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    qfont.setBold(font.bold);
    qfont.setStretch(kSansStretch);
    qfont.setStyleStrategy(QFont::PreferAntialias);
    return qfont;
}

// The size is 11 pixels times scale, for example 22 at scale 2. Unlike controlFont, it sets no
// antialiasing preference.
QFont chromeFont(bool bold, int scale) {
    QFont qfont(QStringLiteral("DejaVu Sans"));
    qfont.setPixelSize(11 * scale);
    qfont.setBold(bold);
    qfont.setStretch(kSansStretch);
    return qfont;
}

// Each edge is an outer ring and an inner ring one pixel in. Raised has white and light on the top
// left; Sunken swaps the sides; Pressed is dark all round over shadow; Etched pairs a sunken outer
// ring with a raised inner one to make a groove.
void drawEdge(QPainter& painter, const QRectF& rect, Edge edge) {
    switch (edge) {
    case Edge::Raised:
        ring(painter, rect, kWhite, kDark);
        ring(painter, rect.adjusted(1, 1, -1, -1), kLight, kShadow);
        break;
    case Edge::Sunken:
        ring(painter, rect, kShadow, kWhite);
        ring(painter, rect.adjusted(1, 1, -1, -1), kDark, kLight);
        break;
    case Edge::Pressed:
        ring(painter, rect, kDark, kDark);
        ring(painter, rect.adjusted(1, 1, -1, -1), kShadow, kShadow);
        break;
    case Edge::Etched:
        ring(painter, rect, kShadow, kWhite);
        ring(painter, rect.adjusted(1, 1, -1, -1), kWhite, kShadow);
        break;
    }
}

void drawCaption(QPainter& painter, const QRectF& rect, int flags, const std::string& caption) {
    // With TextShowMnemonic, an "&" underlines the letter after it and "&&" shows a single
    // ampersand.
    painter.drawText(rect, flags | Qt::TextShowMnemonic, QString::fromStdString(caption));
}

QRectF drawnRect(const Control& control, const QRectF& designed) {
    if (control.kind() != ControlKind::Label || !control.autoSize()) {
        return designed;
    }
    // The size is taken without word wrap, so only newlines in the caption break it. A border adds
    // 2 pixels on each side and the result is rounded up: text of 37.2 by 13 with a border gives
    // 42 by 17.
    const QSizeF text = QFontMetricsF(controlFont(control.font()))
                            .size(Qt::TextShowMnemonic, QString::fromStdString(control.caption()));
    const double edge = control.border() ? 4 : 0;
    return {designed.topLeft(),
            QSizeF(std::ceil(text.width() + edge), std::ceil(text.height() + edge))};
}

double lineHeight(const Control& control) {
    // The font height is rounded up so that rows fall on whole pixels.
    return std::ceil(QFontMetricsF(controlFont(control.font())).height());
}

void paintControl(QPainter& painter, const Control& control, const QRectF& rect, bool pressed,
                  int scrollOffset) {
    // The casts assume the kind matches the control's concrete type. pressed matters only to
    // buttons, scrollOffset only to text boxes and file lists, and a timer draws nothing.
    switch (control.kind()) {
    case ControlKind::Label:
        paintLabel(painter, control, rect);
        break;
    case ControlKind::Button:
        paintButton(painter, control, rect, pressed);
        break;
    case ControlKind::PictureBox:
        paintPictureBox(painter, control, rect);
        break;
    case ControlKind::Image:
        paintImage(painter, static_cast<const Image&>(control), rect);
        break;
    case ControlKind::Line:
        paintLine(painter, static_cast<const Line&>(control), rect.topLeft());
        break;
    case ControlKind::Frame:
        paintFrame(painter, control, rect);
        break;
    case ControlKind::TextBox:
        paintTextBox(painter, static_cast<const TextBox&>(control), rect, scrollOffset);
        break;
    case ControlKind::FileList:
        paintFileList(painter, static_cast<const FileList&>(control), rect, scrollOffset);
        break;
    case ControlKind::Timer:
        break;
    }
}

// Pictures come from QtPictures; any other kind has no pixels to draw.
void drawPicture(QPainter& painter, const Picture& picture, QPointF topLeft) {
    // A picture of any other type draws nothing at all.
    if (const auto* pixels = dynamic_cast<const QtPicture*>(&picture)) {
        blit(painter, *pixels, QRectF(topLeft, QSizeF(picture.widthPx(), picture.heightPx())));
    }
}

void drawPictureStretched(QPainter& painter, const Picture& picture, const QRectF& rect) {
    if (const auto* pixels = dynamic_cast<const QtPicture*>(&picture)) {
        blit(painter, *pixels, rect);
    }
}

void drawTitleBar(QPainter& painter, const QRectF& rect, const QString& caption, bool active,
                  const Picture* icon, bool minButton, bool maxButton, bool closeButton) {
    // An active bar shades from navy to blue and an inactive one between two greys, from left to
    // right.
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, active ? QColor(0x00, 0x00, 0x80) : QColor(0x80, 0x80, 0x80));
    gradient.setColorAt(1, active ? QColor(0x10, 0x84, 0xD0) : QColor(0xB5, 0xB5, 0xB5));
    painter.fillRect(rect, gradient);
    double textLeft = rect.left() + 4;
    // The icon and the 21-pixel text indent come only with a close button.
    if (closeButton) {
        if (icon != nullptr) {
            drawPictureStretched(painter, *icon, QRectF(rect.left() + 2, rect.top() + 1, 16, 16));
        }
        textLeft = rect.left() + 21;
    }
    // right marks where the caption must stop, and each button drawn moves it left. For a rect
    // whose right is 300, close covers 282 to 298, max 264 to 280 and min 248 to 264, and the text
    // then ends at 246.
    double right = rect.right() - 2;
    const auto button = [&](double left) { return QRectF(left, rect.top() + 2, 16, 14); };
    if (closeButton) {
        const QRectF close = button(right - 16);
        painter.fillRect(close, kFace);
        drawEdge(painter, close, Edge::Raised);
        const QPointF c = close.center();
        painter.setPen(QPen(kDark, 1.6));
        painter.drawLine(c + QPointF(-3.5, -3), c + QPointF(3.5, 3));
        painter.drawLine(c + QPointF(-3.5, 3), c + QPointF(3.5, -3));
        right = close.left() - 2;
        // Min and max are drawn as a pair whenever either one is wanted, and the one that is not
        // wanted is drawn in grey.
        if (minButton || maxButton) {
            const QRectF max = button(right - 16);
            const QRectF min = button(max.left() - 16);
            for (const QRectF& b : {min, max}) {
                painter.fillRect(b, kFace);
                drawEdge(painter, b, Edge::Raised);
            }
            painter.fillRect(QRectF(min.left() + 4, min.bottom() - 5, 6, 2),
                             minButton ? kDark : kShadow);
            const QRectF box(max.left() + 4, max.top() + 3, 8, 7);
            painter.setPen(QPen(maxButton ? kDark : kShadow, 1));
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
            painter.fillRect(QRectF(box.left(), box.top(), box.width(), 2),
                             maxButton ? kDark : kShadow);
            right = min.left() - 2;
        }
    }
    painter.setFont(chromeFont(true));
    painter.setPen(active ? kWhite : QColor(0xD4, 0xD0, 0xC8));
    painter.drawText(QRectF(textLeft, rect.top(), right - textLeft, rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

} // namespace ruftaslot::toolkit::qt
