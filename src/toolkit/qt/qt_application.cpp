// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_application.h"

#include "toolkit/qt/qt_pictures.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ruftaslot::toolkit::qt {

namespace {

// The desktop's style without pictures on the buttons of message and input boxes.
class PlainButtonsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 0;
        }
        // Alt held for Alt+P or Alt+B would otherwise put the menu bar in front of a
        // screen reader ("Game") before every press; the menus open by Alt+G and Alt+H.
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    // The focus shows as the game's own frame, thick enough to see at any scale.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            if (showsFocus(*option)) {
                drawFocusFrame(*painter, option->rect);
            }
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && showsFocus(*option)) {
            drawFocusFrame(*painter, option->rect.adjusted(1, 1, -1, -1));
        }
    }

private:
    static bool showsFocus(const QStyleOption& option) {
        return option.state.testFlag(State_HasFocus) &&
               option.state.testFlag(State_KeyboardFocusChange);
    }
};

// A window that becomes active shows where its focus is at once, as it would after a
// key: a keyboard player need not press one to find it.
class FocusShown : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && !window->testAttribute(Qt::WA_KeyboardFocusChange)) {
                window->setAttribute(Qt::WA_KeyboardFocusChange);
                if (QWidget* focused = window->focusWidget()) {
                    focused->update();
                }
            }
        }
        return false;
    }
};

// Once a window is up, what its first paint freed is free too.
constexpr int kGiveBackMs = 500;

// A window's load frees much (pictures are decoded through larger images, sound files
// read) amid what it keeps, and so does a box once closed; the allocator keeps such
// holes: give them back.
class GiveBack : public QObject {
public:
    GiveBack() {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kGiveBackMs);
        connect(&m_timer, &QTimer::timeout, this, [] {
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            m_timer.start();
        }
        return false;
    }

private:
    QTimer m_timer;
};

// Waits for the first window to be exposed or painted, then hands the work to the event
// loop, which comes back to it once the frame is drawn. A window covered by its opaque
// client area is never painted itself on some platforms (offscreen).
class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<void()> work) : m_work(std::move(work)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A window is painted while its exposure is handled, before the event loop
        // turns to the work.
        if (event->type() == QEvent::Paint || event->type() == QEvent::Expose) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void drawFocusFrame(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Yellow edged in black, so it shows on the game's dark panels and on grey buttons.
    const QRectF outer(rect);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(outer.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(
        QPen(QColor(0xFF, 0xE0, 0x00), kFocusLine, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const double inset = 1 + kFocusLine / 2;
    painter.drawRect(outer.adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

void installGameStyle() {
    QApplication::setStyle(new PlainButtonsStyle);
    auto* focusShown = new FocusShown;
    focusShown->setParent(qApp);
    qApp->installEventFilter(focusShown);
}

void prepareApplication(Pictures& pictures) {
    // The first picture read looks through Qt's image plugins: the desktop shows the
    // window by its desktop entry's icon meanwhile.
    afterFirstFrame([&pictures] {
        if (const auto* icon = dynamic_cast<const QtPicture*>(pictures.builtIn("icon").get())) {
            QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon->image())));
        }
    });
    // Windows come and go between the greeting and the machine: the program
    // ends when the game says so, not when no window happens to be open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    installGameStyle();
    auto* giveBack = new GiveBack;
    giveBack->setParent(qApp);
    qApp->installEventFilter(giveBack);
}

void afterFirstFrame(std::function<void()> work) {
    qApp->installEventFilter(new FirstFrame(std::move(work)));
}

} // namespace ruftaslot::toolkit::qt
