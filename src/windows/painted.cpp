// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/painted.h"

#include "windows/control_look.h"

#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_pictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace ruftaslot::windows {

namespace {

using forms::ControlDesign;
using forms::Kind;

// Draws picture stretched over target (in the widget's pixels), only where it
// meets clip: one picture pixel to one device pixel when the sizes agree.
void drawPicture(QPainter& painter, const toolkit::qt::QtPicture& picture, const QRect& target,
                 const QRect& clip, qreal ratio) {
    // Draws only the part of the target that the clip leaves. An empty target or an empty overlap
    // returns before any size or source is worked out, so nothing downstream sees a zero-sized
    // rectangle.
    const QRect visible = target & clip;
    if (visible.isEmpty() || target.isEmpty()) {
        return;
    }
    // The source is taken in device pixels: the target's full size times the ratio, and the offset
    // of the visible part inside it. For example, a target at (0,0) of 100x50 with ratio 2 gives a
    // device size of 200x100. A clip from x=50 to x=100 then gives a source at x=100, 100 device
    // pixels wide.
    const QSize device(static_cast<int>(std::lround(target.width() * ratio)),
                       static_cast<int>(std::lround(target.height() * ratio)));
    const QRectF source((visible.left() - target.left()) * ratio,
                        (visible.top() - target.top()) * ratio, visible.width() * ratio,
                        visible.height() * ratio);
    picture.draw(painter, QRectF(visible), device, source);
}

} // namespace

Painted::Painted(const ControlDesign& design, QWidget* parent) : QWidget(parent), m_design(design) {
    // Tracking lets mouseMoveEvent, and so onMouseMove, fire with no button held.
    setMouseTracking(true);
    if (design.kind == Kind::PictureBox) {
        // It paints every pixel it covers: what lies behind never needs drawing.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // A line lets every mouse event fall through to whatever lies beneath it.
    if (design.kind == Kind::Line) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void Painted::applyDesign() {
    applyCommon(*this, m_design);
    // The design replaces any picture, so a caller must set the picture again after calling this.
    m_picture.reset();
    m_source.clear();
    update();
}

void Painted::setPicture(toolkit::PicturePtr picture, std::string source) {
    m_picture = std::move(picture);
    m_source = std::move(source);
    update();
}

void Painted::setFramed(QWidget* framed) {
    m_framed = framed;
    // Repaints when the focus enters or leaves the framed widget, so the frame drawn by paintEvent
    // follows that widget's focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == m_framed || now == m_framed) {
            update();
        }
    });
}

void Painted::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    switch (m_design.kind) {
    case Kind::PictureBox:
        paintPictureBox(painter, event->rect());
        break;
    case Kind::Image:
        paintImage(painter, event->rect());
        break;
    case Kind::Line:
        paintLine(painter);
        break;
    default:
        break;
    }
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && (focused == this || focused == m_framed) &&
        window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        toolkit::qt::drawFocusFrame(painter, rect());
    }
}

void Painted::paintPictureBox(QPainter& painter, const QRect& exposed) {
    // The sunken panel drawn at the end takes 2 pixels on each side. The picture sits at the inner
    // top-left at its own size, never stretched.
    const QRect inner = m_design.border ? rect().adjusted(2, 2, -2, -2) : rect();
    const auto* shown = dynamic_cast<const toolkit::qt::QtPicture*>(m_picture.get());
    const QRect drawn = shown != nullptr
                            ? QRect(inner.topLeft(), QSize(shown->widthPx(), shown->heightPx()))
                            : QRect();
    // The background fill is skipped only when an opaque picture spans the whole inner area. For
    // example, a bordered 100x80 box has an inner area of 96x76 at (2,2), so a 96x76 opaque
    // picture covers it. Anything smaller must be filled, because WA_OpaquePaintEvent leaves the
    // old pixels there.
    const bool covered = shown != nullptr && drawn.contains(inner) && shown->opaque();
    if (!covered) {
        painter.fillRect(exposed & rect(), backOf(m_design));
    }
    if (shown != nullptr) {
        painter.save();
        // The clip keeps a picture larger than the box from painting over the border.
        painter.setClipRect(inner);
        drawPicture(painter, *shown, drawn, exposed & inner, devicePixelRatioF());
        painter.restore();
    }
    if (m_design.border) {
        qDrawWinPanel(&painter, rect(), edgePalette(palette()), true);
    }
}

void Painted::paintImage(QPainter& painter, const QRect& exposed) {
    if (const auto* shown = dynamic_cast<const toolkit::qt::QtPicture*>(m_picture.get())) {
        // Stretched pictures fill the widget; the others keep their own size from the top-left and
        // are cropped by the widget.
        const QRect target = m_design.stretch
                                 ? rect()
                                 : QRect(QPoint(0, 0), QSize(shown->widthPx(), shown->heightPx()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawPicture(painter, *shown, target, exposed, devicePixelRatioF());
    }
    if (m_design.border) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Painted::paintLine(QPainter& painter) {
    const QPoint first(pixels(m_design.left), pixels(m_design.top));
    // The design's left/top and width/height are read as the line's two end points, and the line
    // is drawn relative to their smaller corner. For example, (10,40) and (60,20) give the origin
    // (10,20) and a line from (0,20) to (50,0). The half-pixel shift puts the 1-pixel pen on one
    // pixel row rather than across two.
    const QPoint second(pixels(m_design.width), pixels(m_design.height));
    const QPoint origin(std::min(first.x(), second.x()), std::min(first.y(), second.y()));
    painter.setPen(QPen(foreOf(m_design), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(first - origin) + QPointF(0, 0.5),
                     QPointF(second - origin) + QPointF(0, 0.5));
}

void Painted::keyPressEvent(QKeyEvent* event) {
    // A key that pressesKey accepts counts as a click and is not passed on.
    if (pressesKey(*event, true)) {
        if (onClick) {
            onClick();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void Painted::mousePressEvent(QMouseEvent* event) {
    // Accepting only the left button keeps its release coming back here; other buttons go on to
    // the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void Painted::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the widget cancels the click, so dragging away backs out of it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}

void Painted::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        onMouseMove();
    }
    event->accept();
}

void Painted::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so the focus frame appears or disappears.
    update();
}

void Painted::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace ruftaslot::windows
