// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"
#include "toolkit/picture.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

class QPainter;

namespace ruftaslot::windows {

// A picture box, image or line, painted from its picture and design. One in the Tab
// order is pressed by Enter or Space, and shows the focus as a dotted frame.
class Painted : public QWidget {
public:
    Painted(const forms::ControlDesign& design, QWidget* parent);
    void applyDesign();
    forms::Kind kind() const { return m_design.kind; }
    std::string_view name() const { return m_design.name; }

    // The picture shown, and the file or resource it came from ("" when none).
    const toolkit::PicturePtr& picture() const { return m_picture; }
    const std::string& pictureSource() const { return m_source; }
    void setPicture(toolkit::PicturePtr picture, std::string source);

    // The part of it a player can see, in its parent's pixels (a reel behind its
    // window); a screen reader is told of that part only. Empty for all of it.
    QRect visibleArea() const { return m_visibleArea; }
    void setVisibleArea(QRect area) { m_visibleArea = area; }

    // Shows the focus of `framed` (a transparent widget over it) as its own.
    void setFramed(QWidget* framed);

    // A click (press and release inside, or Enter or Space with the focus), and the
    // mouse moving over it.
    std::function<void()> onClick;
    std::function<void()> onMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintPictureBox(QPainter& painter, const QRect& exposed);
    void paintImage(QPainter& painter, const QRect& exposed);
    void paintLine(QPainter& painter);

    const forms::ControlDesign& m_design;
    toolkit::PicturePtr m_picture;
    std::string m_source;
    QRect m_visibleArea;
    QWidget* m_framed = nullptr;
};

} // namespace ruftaslot::windows
