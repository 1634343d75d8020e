// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/label.h"

#include "windows/control_look.h"

#include <QFontMetrics>

#include <algorithm>

namespace ruftaslot::windows {

using forms::ControlDesign;

Label::Label(const ControlDesign& design, QWidget* parent) : QLabel(parent), m_design(design) {
    setTextFormat(Qt::PlainText);
}

void Label::applyDesign() {
    applyCommon(*this, m_design);
    QPalette shades = edgePalette(palette());
    setRole(shades, QPalette::Window, backOf(m_design));
    setRole(shades, QPalette::WindowText, foreOf(m_design));
    setPalette(shades);
    setAutoFillBackground(!m_design.transparent);
    setFrameStyle(m_design.border ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (m_design.alignment == forms::Alignment::Centre) {
        horizontal = Qt::AlignHCenter;
    } else if (m_design.alignment == forms::Alignment::Right) {
        horizontal = Qt::AlignRight;
    }
    setAlignment(horizontal | Qt::AlignTop);
    // A framed QLabel would keep half an 'x' between frame and text, at the top too,
    // pushing a large caption down onto what lies below; the game's text starts at
    // the frame.
    setIndent(0);
    // A label that sizes itself grows along its one line of text.
    setWordWrap(!m_design.autoSize);
    setCaption(std::string(m_design.caption));
}

void Label::setCaption(const std::string& caption) {
    m_caption = caption;
    setText(captionText(caption));
    // A figure is named with what it is and what it counts: "Bank 158 coins". A screen
    // reader reads a label's name, never its description.
    if (m_design.figure) {
        QString name = QString::fromUtf8(m_design.accessibleName.data(),
                                         static_cast<qsizetype>(m_design.accessibleName.size()));
        const QString figure = text().simplified();
        if (!figure.isEmpty()) {
            name += ' ' + figure;
            if (!m_design.unit.empty()) {
                QString unit = QString::fromUtf8(m_design.unit.data(),
                                                 static_cast<qsizetype>(m_design.unit.size()));
                // One coin, 2 coins.
                if (figure == QStringLiteral("1") && unit.endsWith('s')) {
                    unit.chop(1);
                }
                name += ' ' + unit;
            }
        }
        setAccessibleName(name);
    } else if (m_design.accessibleName.empty()) {
        setAccessibleName(text().trimmed());
    }
    fitFigure();
    if (m_design.autoSize) {
        resize(sizeHint());
    }
}

void Label::setForeColor(QColor color) {
    QPalette shades = palette();
    setRole(shades, QPalette::WindowText, color);
    setPalette(shades);
}

void Label::fitFigure() {
    QFont font = fontOf(m_design);
    const QString word = text().trimmed();
    const int available = pixels(m_design.width) - 2 * frameWidth() - 2 * margin();
    if (!m_design.autoSize && !word.isEmpty() && !word.contains(QChar(' ')) &&
        !word.contains(QChar('\n')) && available > 0) {
        const int needed = QFontMetrics(font).horizontalAdvance(text());
        if (needed > available) {
            font.setPixelSize(std::max(1, font.pixelSize() * available / needed));
        }
    }
    if (this->font() != font) {
        setFont(font);
    }
}

} // namespace ruftaslot::windows
