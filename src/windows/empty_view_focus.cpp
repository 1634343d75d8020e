// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/empty_view_focus.h"

#include "toolkit/qt/qt_application.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPainter>

namespace ruftaslot::windows {

// The overlay is a child of the view, so Qt deletes it along with the view; no pointer to it is
// kept.
void EmptyViewFocus::attach(QAbstractItemView& view) { new EmptyViewFocus(view); }

EmptyViewFocus::EmptyViewFocus(QAbstractItemView& view)
    : QWidget(&view), m_view(view), m_viewport(view.viewport()) {
    // Clicks pass through to the viewport beneath, and the overlay never takes the focus itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The viewport's geometry is in the view's coordinates, so the overlay covers exactly the list
    // area; the filter keeps it there.
    setGeometry(view.viewport()->geometry());
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
    // Entries coming and going make one current or leave none.
    auto refresh = [this] { update(); };
    connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this, refresh);
    connect(view.model(), &QAbstractItemModel::modelReset, this, refresh);
    connect(view.model(), &QAbstractItemModel::rowsInserted, this, refresh);
    connect(view.model(), &QAbstractItemModel::rowsRemoved, this, refresh);
    // Raised above the viewport, its sibling, so the frame is painted over the list.
    raise();
    show();
}

bool EmptyViewFocus::eventFilter(QObject* watched, QEvent* event) {
    // Pointers compared, never the view asked: its events come during its destruction too.
    if (watched == m_viewport &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        setGeometry(m_viewport->geometry());
    } else if (watched == &m_view &&
               (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    // The view and its viewport still handle every event themselves.
    return false;
}

void EmptyViewFocus::paintEvent(QPaintEvent*) {
    // The frame is drawn only when all three hold: the view has the focus, no index is current,
    // and the window's focus last moved by the keyboard.
    if (m_view.hasFocus() && !m_view.currentIndex().isValid() &&
        window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QPainter painter(this);
        toolkit::qt::drawFocusFrame(painter, rect());
    }
}

} // namespace ruftaslot::windows
