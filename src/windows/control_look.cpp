// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/control_look.h"

#include <QKeyEvent>
#include <QWidget>

#include <cmath>

namespace ruftaslot::windows {

namespace {

using forms::ControlDesign;
using forms::Kind;

// DejaVu Sans is wider than the face the layouts were drawn for; narrowing it
// keeps the captions inside their labels.
constexpr int kSansStretch = 80;
// The shades of a sunken edge, whatever the control's own colours.
const QColor kEdgeLight(0xFF, 0xFF, 0xFF);
const QColor kEdgeMidlight(0xDF, 0xDF, 0xDF);
const QColor kEdgeDark(0x80, 0x80, 0x80);
const QColor kEdgeShadow(0x00, 0x00, 0x00);

// A Line design holds two end points in left/top and width/height. Points (10,20) and (5,20)
// normalise to a 6 × 1 rectangle, which the extra pixel turns into 7 × 2.
QRect geometryOf(const ControlDesign& design) {
    if (design.kind == Kind::Line) {
        return QRect(QPoint(pixels(design.left), pixels(design.top)),
                     QPoint(pixels(design.width), pixels(design.height)))
            .normalized()
            .adjusted(0, 0, 1, 1);
    }
    return {pixels(design.left), pixels(design.top), pixels(design.width), pixels(design.height)};
}

} // namespace

// Only the low 24 bits are kept, read as QRgb's 0xRRGGBB. QColor::fromRgb ignores alpha, so the
// colour is opaque.
QColor toQColor(std::int64_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF)); }

QFont controlFont(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Points become pixels at 96 per inch: 8.25 points give 11 pixels.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setStretch(kSansStretch);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Twips become pixels rounded to the nearest whole pixel.
int pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / forms::kTwipsPerPixel));
}

QString shownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // CRLF pairs become single line feeds, so a stored "\r\n" does not show as an extra break.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString captionText(std::string_view caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An '&' that has a character after it is dropped, and that character is kept as is.
        // "&Hold" shows "Hold", "&&" shows "&", and a trailing lone '&' stays.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        shown += caption[i];
    }
    return shownText(shown);
}

void setRole(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    // Sets the role in every colour group, so disabled and inactive controls keep the same shade.
    palette.setColor(QPalette::All, role, color);
}

QPalette edgePalette(QPalette palette) {
    setRole(palette, QPalette::Light, kEdgeLight);
    setRole(palette, QPalette::Midlight, kEdgeMidlight);
    setRole(palette, QPalette::Dark, kEdgeDark);
    setRole(palette, QPalette::Shadow, kEdgeShadow);
    return palette;
}

QColor backOf(const ControlDesign& design) {
    // A negative stored colour means the form default is used.
    return toQColor(design.back >= 0 ? design.back : forms::kDefaultBack);
}
QColor foreOf(const ControlDesign& design) {
    return toQColor(design.fore >= 0 ? design.fore : forms::kDefaultFore);
}
QFont fontOf(const ControlDesign& design) {
    return controlFont(design.fontPoints > 0 ? design.fontPoints : forms::kDefaultFontPoints,
                       design.bold);
}

void applyCommon(QWidget& widget, const ControlDesign& design) {
    widget.setGeometry(geometryOf(design));
    widget.setEnabled(design.enabled);
    widget.setVisible(design.visible);
    // A negative tabIndex removes the widget from focus. Otherwise only a NoFocus widget is raised
    // to StrongFocus, so any other policy it already had is kept.
    if (design.tabIndex < 0) {
        widget.setFocusPolicy(Qt::NoFocus);
    } else if (widget.focusPolicy() == Qt::NoFocus) {
        widget.setFocusPolicy(Qt::StrongFocus);
    }
    // An explicit accessibleName wins. Otherwise the caption is used, with its '&' marks removed
    // and trimmed.
    const QString name =
        design.accessibleName.empty()
            ? captionText(design.caption).trimmed()
            : QString::fromUtf8(design.accessibleName.data(),
                                static_cast<qsizetype>(design.accessibleName.size()));
    widget.setAccessibleName(name);
    // spokenChildren and PaintedAccessible read this property to hide the widget from screen
    // readers.
    widget.setProperty(kDecorative, design.decorative);
}

bool pressesKey(const QKeyEvent& event, bool space) {
    const int key = event.key();
    // Any modifier held means the key does not count. Space counts only when asked for; Button
    // passes false, so Space is left to QPushButton's own handling.
    return event.modifiers() == Qt::NoModifier &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || (space && key == Qt::Key_Space));
}

} // namespace ruftaslot::windows
