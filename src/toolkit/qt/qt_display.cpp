// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_display.h"

#include "toolkit/qt/qt_form_window.h"
#include "toolkit/qt/qt_pictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ruftaslot::toolkit::qt {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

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
};

// Once a window is up, what its first paint freed is free too.
constexpr int kGiveBackMs = 500;

// A window's load frees much (pictures are decoded through larger images, sound files
// read) amid what it keeps, and so does a box once closed; the allocator keeps such
// holes: give them back.
void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The game's windows are windows to a screen reader, named by their captions.
QAccessibleInterface* formWindowAccessible(const QString&, QObject* object) {
    auto* window = dynamic_cast<QtFormWindow*>(object);
    return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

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

void afterFirstFrame(std::function<void()> work) {
    qApp->installEventFilter(new FirstFrame(std::move(work)));
}

QtDisplay::QtDisplay(Screen& screen, Pictures& pictures, QRect desktop)
    : m_screen(screen), m_desktop(desktop) {
    static const bool accessible = [] {
        installAccessibility();
        QAccessible::installFactory(&formWindowAccessible);
        return true;
    }();
    (void)accessible;
    if (const auto* icon = dynamic_cast<const QtPicture*>(pictures.builtIn("icon").get())) {
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon->image())));
    }
    // Windows come and go between the greeting and the machine: the program
    // ends when the game says so, not when no window happens to be open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new PlainButtonsStyle);
    m_giveBack.setSingleShot(true);
    m_giveBack.setInterval(kGiveBackMs);
    connect(&m_giveBack, &QTimer::timeout, this, &giveBackFreedMemory);
    qApp->installEventFilter(this);
    m_screen.setObserver(this);
    for (Form* form : m_screen.forms()) {
        formAdded(*form);
    }
    m_screen.onEnd = [this] {
        for (auto& [form, window] : m_windows) {
            window->hide();
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    };
}

QtDisplay::~QtDisplay() {
    qApp->removeEventFilter(this);
    m_screen.setObserver(nullptr);
    m_screen.onEnd = nullptr;
}

QtFormWindow* QtDisplay::windowOf(const Form& form) const {
    auto found = m_windows.find(&form);
    return found != m_windows.end() ? found->second.get() : nullptr;
}

QWidget* QtDisplay::frontWindow() const {
    const auto& forms = m_screen.forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        QtFormWindow* window = windowOf(**it);
        if ((*it)->loaded() && (*it)->visible() && window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

void QtDisplay::formAdded(Form& form) {
    auto window = std::make_unique<QtFormWindow>(form, m_desktop);
    window->owner = [this] { return frontWindow(); };
    // Checked once the handler that unloaded the form has returned.
    window->onUnloaded = [this] { QTimer::singleShot(0, this, [this] { checkProgramEnd(); }); };
    m_windows[&form] = std::move(window);
}

void QtDisplay::formRemoved(Form& form) { m_windows.erase(&form); }

void QtDisplay::checkProgramEnd() {
    if (m_screen.ended()) {
        return;
    }
    for (const Form* form : m_screen.forms()) {
        if (form->loaded()) {
            return;
        }
    }
    // The last window has closed.
    m_screen.endProgram();
}

bool QtDisplay::eventFilter(QObject* watched, QEvent* event) {
    // A window shown has loaded; a box closed has freed what it held.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        m_giveBack.start();
    }
    if (!isUserInput(event->type()) || !watched->isWidgetType()) {
        return false;
    }
    const auto* window =
        dynamic_cast<const QtFormWindow*>(static_cast<QWidget*>(watched)->window());
    if (window == nullptr || window->form().takesInput()) {
        return false;
    }
    event->accept();
    return true;
}

} // namespace ruftaslot::toolkit::qt
