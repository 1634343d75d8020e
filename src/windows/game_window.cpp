// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/game_window.h"

#include "windows/button.h"
#include "windows/control_look.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace ruftaslot::windows {

namespace {

Qt::WindowFlags flagsOf(const forms::WindowDesign& design) {
    // A window kept out of the taskbar becomes a Qt::Tool window. CustomizeWindowHint drops the
    // default title-bar buttons, so only the ones added here appear, and a minimize button only
    // together with a control box.
    Qt::WindowFlags flags = design.showInTaskbar ? Qt::Window : Qt::Tool;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (design.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (design.minButton) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
    }
    return flags;
}

QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Only these events are held back while input is off; paint, focus, resize and timer events still
// pass, so the window keeps looking as it is.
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

} // namespace

GameWindow::GameWindow(const forms::WindowDesign& design, toolkit::Screen& screen, QRect desktop)
    : QWidget(nullptr, flagsOf(design)), m_design(design), m_screen(screen), m_desktop(desktop) {
    setObjectName(qstring(design.name));
    setWindowTitle(qstring(design.caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window is as large as its menu bar and client area, and no larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_client = new QWidget(this);
    m_client->setObjectName(QLatin1String(kClientName));
    m_client->setAutoFillBackground(true);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::All, QPalette::Window, toQColor(design.back));
    m_client->setPalette(palette);
    // The design measures in twips: a client 4800 twips wide becomes 320 pixels.
    m_client->setFixedSize(pixels(design.clientWidth()), pixels(design.clientHeight()));
    layout->addWidget(m_client);
    m_controls = std::make_unique<Controls>(design.controls, m_client);
    buildMenus();
    for (const forms::TimerDesign& timer : design.timers) {
        // Each timer is made now but stays idle until load() gives it its designed interval.
        m_timers.emplace(timer.name, std::make_unique<toolkit::Timer>(screen.timers()));
    }
    // Installed on the whole application, so it sees events meant for any widget of this window
    // before they arrive.
    qApp->installEventFilter(this);
}

GameWindow::~GameWindow() { qApp->removeEventFilter(this); }

void GameWindow::buildMenus() {
    if (m_design.menus.empty()) {
        return;
    }
    m_menuBar = new QMenuBar(this);
    m_menuBar->setAccessibleName(QStringLiteral("Menu bar"));
    // The layout's menu bar sits above the client area, and the fixed size counts it too.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(m_menuBar);
    std::map<std::string_view, QMenu*> titles;
    for (const forms::MenuDesign& row : m_design.menus) {
        if (row.parent.empty()) {
            QMenu* title = m_menuBar->addMenu(qstring(row.caption));
            titles.emplace(row.name, title);
            m_menus.emplace(row.name, title->menuAction());
        } else if (auto found = titles.find(row.parent); found != titles.end()) {
            m_menus.emplace(row.name, found->second->addAction(qstring(row.caption)));
        }
    }
}

QAction* GameWindow::menu(std::string_view name) const {
    auto found = m_menus.find(name);
    return found != m_menus.end() ? found->second : nullptr;
}

toolkit::Timer* GameWindow::timer(std::string_view name) const {
    auto found = m_timers.find(name);
    return found != m_timers.end() ? found->second.get() : nullptr;
}

void GameWindow::load() {
    if (m_loaded) {
        return;
    }
    // Reset on every load, so a window reloaded after being disabled or blocked takes input again.
    m_enabled = true;
    m_blocked = false;
    m_closeRequested = false;
    m_controls->applyDesign();
    for (const forms::TimerDesign& design : m_design.timers) {
        timer(design.name)->setInterval(design.interval);
    }
    m_loaded = true;
    // Form_Load runs with the window already marked loaded, so it may unload it again at once.
    Form_Load();
}

void GameWindow::open() {
    load();
    // Form_Load may have unloaded the window or ended the program; either way it stays unshown.
    if (!m_loaded || (programEnded && programEnded())) {
        return;
    }
    if (!isVisible()) {
        if (!m_design.showInTaskbar && owner) {
            if (QWidget* by = owner(); by != nullptr && by != this) {
                // winId makes both windows native, so each windowHandle exists before the
                // transient parent is set.
                winId();
                by->winId();
                windowHandle()->setTransientParent(by->windowHandle());
            }
        }
        place();
        if (isMinimized()) {
            showNormal();
        } else {
            show();
        }
        // The count restarts, so each showing gets the full kPlaceTries attempts.
        m_placeTries = 0;
        placeFrame();
    }
    raise();
    activateWindow();
}

void GameWindow::unload() {
    if (!m_loaded) {
        return;
    }
    // Form_Unload still sees the window as loaded.
    Form_Unload();
    m_loaded = false;
    for (auto& [name, timer] : m_timers) {
        timer->setInterval(0);
    }
    if (isVisible()) {
        hide();
        // An unloaded window may not be shown again for long: what it holds on the
        // display, its backing store above all, goes until it is.
        destroy();
    }
    if (onUnloaded) {
        onUnloaded();
    }
}

void GameWindow::userClose() {
    // A close is remembered only when the window is loaded and enabled but blocked; one that comes
    // while the window is disabled is dropped.
    if (m_loaded && m_enabled && m_blocked) {
        m_closeRequested = true;
        return;
    }
    if (!takesInput() || !Form_QueryUnload()) {
        return;
    }
    unload();
}

bool GameWindow::takeCloseRequest() {
    // Read once, then cleared; a request left over from before an unload counts as none.
    const bool requested = m_closeRequested && m_loaded;
    m_closeRequested = false;
    return requested;
}

void GameWindow::place() {
    // Activating the fixed-size layout settles size() before framePlace grows it by the frame.
    layout()->activate();
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    move(framePlace(frame));
}

void GameWindow::placeFrame() {
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    // The margins stay null until the window manager reports them, so the placement is retried
    // every 20 ms, up to 50 times.
    if (!frame.isNull()) {
        // setPosition places the area inside the frame, so the frame's left and top are added
        // back.
        windowHandle()->setPosition(framePlace(frame) + QPoint(frame.left(), frame.top()));
    } else if (++m_placeTries < kPlaceTries) {
        QTimer::singleShot(kPlaceWaitMs, this, [this] {
            if (isVisible()) {
                placeFrame();
            }
        });
    }
}

QPoint GameWindow::framePlace(QMargins frame) const {
    const QPoint wanted = m_desktop.topLeft() + QPoint(pixels(m_design.left), pixels(m_design.top));
    const QSize outer = size().grownBy(frame);
    // Keeps an edge between from and from + room - extent, with the start winning when the window
    // is wider than the room: for a desktop 1024 wide at 0, a window 400 wide wanted at 800 goes
    // to min(800, 624) = 624.
    const auto along = [](int place, int extent, int from, int room) {
        return std::max(from, std::min(place, from + room - extent));
    };
    return {along(wanted.x(), outer.width(), m_desktop.left(), m_desktop.width()),
            along(wanted.y(), outer.height(), m_desktop.top(), m_desktop.height())};
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    // Anything that is not user input, not aimed at a widget of this window, or comes while the
    // window takes input passes on; the rest is accepted and swallowed.
    if (!isUserInput(event->type()) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this || takesInput()) {
        return false;
    }
    event->accept();
    return true;
}

void GameWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close is the close box; the window decides once this event
    // is over.
    event->ignore();
    // The decision runs on the next pass of the event loop, after this event has been handled.
    QTimer::singleShot(0, this, [this] { userClose(); });
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
    // Only a plain Esc presses the cancel button; with no button to press, the key goes to
    // QWidget's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Button* cancel = m_controls->cancelButton()) {
            cancel->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace ruftaslot::windows
