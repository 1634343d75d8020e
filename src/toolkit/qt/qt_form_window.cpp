// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_form_window.h"

#include "toolkit/screen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace ruftaslot::toolkit::qt {

namespace {

Qt::WindowFlags flagsOf(const Form::Frame& frame) {
    Qt::WindowFlags flags = frame.showInTaskbar ? Qt::Window : Qt::Tool;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (frame.minButton) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (frame.maxButton) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

} // namespace

// The flags are worked out twice: once for the QWidget base and once kept in m_flags, so
// applyFrame only resets them on a real change. The client widget has autoFillBackground, so
// applyFrame's palette colour paints it. The window registers itself as both observers of the form
// here.
QtFormWindow::QtFormWindow(Form& form, QRect desktop)
    : QWidget(nullptr, flagsOf(form.frame())), m_form(form), m_desktop(desktop),
      m_flags(flagsOf(form.frame())) {
    setObjectName(QString::fromStdString(form.name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window is as large as its menu bar and client area, and no larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAutoFillBackground(true);
    layout->addWidget(m_client);
    m_form.setObserver(this);
    m_form.setControlObserver(this);
}

// Both observers are cleared so that the form never calls a window that is gone.
QtFormWindow::~QtFormWindow() {
    m_form.setObserver(nullptr);
    m_form.setControlObserver(nullptr);
}

// A control is absent from m_bound when BoundControl::create gave it nothing, or before the first
// build.
QWidget* QtFormWindow::widgetOf(const Control& control) const {
    auto found = m_bound.find(&control);
    return found != m_bound.end() ? found->second->widget() : nullptr;
}

// Widgets are made at the first load, once the form's design has made its
// controls: front first in the form, so each is then raised from the back.
void QtFormWindow::build() {
    // `made` records whether this call bound any new control. Controls already bound are skipped,
    // so build can run again when controls are added later. A control goes into its container's
    // widget only when that container is already bound; otherwise it goes on the client area.
    bool made = false;
    for (const auto& owned : m_form.controls()) {
        Control& control = *owned;
        if (m_bound.count(&control) != 0) {
            continue;
        }
        QWidget* parent = m_client;
        if (control.container() != nullptr) {
            if (QWidget* container = widgetOf(*control.container())) {
                parent = container;
            }
        }
        if (auto bound = BoundControl::create(control, parent)) {
            m_bound.emplace(&control, std::move(bound));
            made = true;
        }
    }
    // With nothing new after the first build there is nothing to stack, order or sync again. The
    // first call always goes on, even with no widgets, so that the menus are built.
    if (!made && m_built) {
        return;
    }
    const auto& controls = m_form.controls();
    // Example: controls A, B, C are raised C, then B, then A, which leaves A on top.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (QWidget* widget = widgetOf(**it)) {
            widget->raise();
        }
    }
    if (!m_built) {
        buildMenus();
    }
    m_built = true;
    // Every bound control is synced, not just the new ones, after the tab order is set.
    applyTabOrder();
    for (auto& [control, bound] : m_bound) {
        bound->sync();
    }
}

// A form without menus gets no menu bar, so its client area starts at the window's top. A title
// with no items becomes a plain action on the bar that clicks the title itself. The lambdas hold
// raw MenuItem pointers, and each connection ends with this window.
void QtFormWindow::buildMenus() {
    if (m_form.menus().empty()) {
        return;
    }
    m_menuBar = new QMenuBar(this);
    m_menuBar->setAccessibleName(QStringLiteral("Menu bar"));
    static_cast<QVBoxLayout*>(layout())->setMenuBar(m_menuBar);
    for (const auto& title : m_form.menus()) {
        const QString caption = QString::fromStdString(title->caption());
        if (title->items().empty()) {
            MenuItem* item = title.get();
            connect(m_menuBar->addAction(caption), &QAction::triggered, this,
                    [item] { item->userClick(); });
            continue;
        }
        QMenu* menu = m_menuBar->addMenu(caption);
        for (const auto& entry : title->items()) {
            MenuItem* item = entry.get();
            connect(menu->addAction(QString::fromStdString(item->caption())), &QAction::triggered,
                    this, [item] { item->userClick(); });
        }
    }
}

// Controls with a tab index of 0 or more are ordered by it and chained pairwise. Example: indices
// A=2, B=0, C=1 give B, C, A. Controls with a negative index get NoFocus, so Tab passes them by.
void QtFormWindow::applyTabOrder() {
    std::vector<const Control*> order;
    for (const auto& [control, bound] : m_bound) {
        if (control->tabIndex() >= 0) {
            order.push_back(control);
            // Qt leaves a widget that takes no focus out of the order it is given.
            if (bound->widget()->focusPolicy() == Qt::NoFocus) {
                bound->widget()->setFocusPolicy(Qt::StrongFocus);
            }
        } else if (bound->widget()->focusPolicy() != Qt::NoFocus) {
            bound->widget()->setFocusPolicy(Qt::NoFocus);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(widgetOf(*order[i - 1]), widgetOf(*order[i]));
    }
}

// Changes before the first build are ignored, since that build syncs every widget. A control that
// is not yet bound sends build looking for new controls. For a control that shows nothing, build
// finds none and returns early.
void QtFormWindow::controlChanged(Control& control) {
    if (!m_built) {
        return;
    }
    auto found = m_bound.find(&control);
    if (found == m_bound.end()) {
        build();
        return;
    }
    found->second->sync();
}

// The place kept in m_place is the form's left/top converted by pixels() and set off from the
// desktop's top-left.
void QtFormWindow::applyFrame() {
    setWindowTitle(QString::fromStdString(m_form.caption()));
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::All, QPalette::Window, toQColor(m_form.backColor()));
    m_client->setPalette(palette);
    const QSize client(pixels(m_form.clientWidth()), pixels(m_form.clientHeight()));
    if (m_client->size() != client) {
        m_client->setFixedSize(client);
    }
    const QPoint place = m_desktop.topLeft() + QPoint(pixels(m_form.left()), pixels(m_form.top()));
    m_place = place;
    // The size may have changed too: the frame is kept inside at its new size.
    layout()->activate();
    const QPoint at =
        framePlace(windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins());
    // m_framePlace starts far off the desktop, so the first call always moves the window.
    if (at != m_framePlace) {
        m_framePlace = at;
        move(at);
    }
    // setWindowFlags hides a shown window, so it is shown again when it was visible before.
    const Qt::WindowFlags flags = flagsOf(m_form.frame());
    if (flags != m_flags) {
        m_flags = flags;
        const bool shown = isVisible();
        setWindowFlags(flags);
        if (shown) {
            show();
        }
    }
}

// Only minimised against not is mirrored. Show calls happen only when Qt's state differs, so no
// needless state-change events are sent.
void QtFormWindow::applyState() {
    const bool minimised = m_form.windowState() == WindowState::Minimized;
    if (minimised && !isMinimized()) {
        showMinimized();
    } else if (!minimised && isMinimized()) {
        showNormal();
    }
}

// m_applying stops re-entry: show, showMinimized and the form's own notices can call back into
// this method while it runs.
void QtFormWindow::formChanged(Form& form) {
    if (m_applying) {
        return;
    }
    m_applying = true;
    const bool loaded = form.loaded();
    if (loaded) {
        build();
        applyFrame();
    }
    const bool wanted = loaded && form.visible() && !form.screen().ended();
    if (wanted && !isVisible()) {
        // winId forces native windows on both widgets, so that windowHandle is not null when the
        // transient parent is set.
        if (!m_form.frame().showInTaskbar && owner) {
            if (QWidget* by = owner(); by != nullptr && by != this) {
                winId();
                by->winId();
                windowHandle()->setTransientParent(by->windowHandle());
            }
        }
        show();
        raise();
        activateWindow();
        m_placeTries = 0;
        placeFrame();
    } else if (!wanted && isVisible()) {
        hide();
        // An unloaded form's window may not be shown again for long: what it holds on
        // the display, its backing store above all, goes until it is.
        if (!loaded) {
            destroy();
        }
    }
    if (wanted) {
        applyState();
    }
    m_applying = false;
    // onUnloaded is called after m_applying is cleared, and only on the step from loaded to
    // unloaded.
    if (m_wasLoaded && !loaded && onUnloaded) {
        onUnloaded();
    }
    m_wasLoaded = loaded;
}

// The table places the outer frame, whose size the window manager tells only once
// the window is up: the window is placed again as soon as it is known.
void QtFormWindow::placeFrame() {
    // Example: frame margins of 8 on the left and 30 on top, with framePlace giving (100, 50), put
    // the client at (108, 80). The retries end after 50 tries 20 ms apart.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (!frame.isNull()) {
        windowHandle()->setPosition(framePlace(frame) + QPoint(frame.left(), frame.top()));
    } else if (++m_placeTries < kPlaceTries) {
        QTimer::singleShot(kPlaceWaitMs, this, [this] { placeFrame(); });
    }
}

// Each axis is clamped as max(from, min(place, from + room - extent)). Example: desktop left 0 and
// width 1920, outer width 800, place 1500 gives min(1500, 1120) = 1120. A frame wider than the
// desktop is put at the desktop's left.
QPoint QtFormWindow::framePlace(QMargins frame) const {
    const QSize outer = size().grownBy(frame);
    const auto along = [](int place, int extent, int from, int room) {
        return std::max(from, std::min(place, from + room - extent));
    };
    return {along(m_place.x(), outer.width(), m_desktop.left(), m_desktop.width()),
            along(m_place.y(), outer.height(), m_desktop.top(), m_desktop.height())};
}

void QtFormWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close is the form's close box; the form decides, once
    // this event is over.
    event->ignore();
    QTimer::singleShot(0, this, [this] { m_form.userClose(); });
}

void QtFormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Ignored while formChanged itself is minimising or restoring, and for an unloaded form.
    if (event->type() != QEvent::WindowStateChange || m_applying || !m_form.loaded()) {
        return;
    }
    const WindowState state = isMinimized() ? WindowState::Minimized : WindowState::Normal;
    if (state != m_form.windowState()) {
        // With m_applying set, the form's notices from setWindowState are skipped, and formChanged
        // is then run once by hand.
        m_applying = true;
        m_form.setWindowState(state);
        m_applying = false;
        // The resize handler may have changed the form meanwhile.
        formChanged(m_form);
    }
}

void QtFormWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Esc counts. Without a cancel button, the key goes on to QWidget's default
    // handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Button* cancel = m_form.cancelButton()) {
            cancel->userClick();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace ruftaslot::toolkit::qt
