// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/accessibility.h"

#include "windows/control_look.h"
#include "windows/game_window.h"
#include "windows/herald.h"
#include "windows/painted.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>

namespace ruftaslot::windows {

namespace {

using forms::Kind;

// The widgets under `widget` a screen reader is told of: Qt's own choice less
// decoration.
QList<QWidget*> spokenChildren(const QWidget* widget) {
    // Keeps only direct QWidget children that are not windows of their own, not menus, and have no
    // true kDecorative property. The list keeps QObject child order, so the index childCount,
    // child and indexOfChild use is the same while the children stay unchanged.
    QList<QWidget*> children;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && !qobject_cast<QMenu*>(child) &&
            !child->property(kDecorative).toBool()) {
            children.append(child);
        }
    }
    return children;
}

// A widget whose decorative children a screen reader never meets.
class UndecoratedAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    int childCount() const override { return static_cast<int>(spokenChildren(widget()).size()); }
    // Each call rebuilds the filtered list. An index out of its range gives nullptr rather than a
    // child.
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = spokenChildren(widget());
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }
    // Returns -1 for a null interface, an interface without an object, a non-widget object, or a
    // widget that the filter left out (QList::indexOf gives -1).
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() != nullptr && child->object()->isWidgetType()
                   ? static_cast<int>(
                         spokenChildren(widget()).indexOf(static_cast<QWidget*>(child->object())))
                   : -1;
    }
};

// Pictures, images and lines tell a screen reader what they are: a picture box that
// holds controls is a pane.
class PaintedAccessible : public UndecoratedAccessible {
public:
    explicit PaintedAccessible(Painted* painted)
        : UndecoratedAccessible(painted), m_painted(painted) {}
    QAccessible::Role role() const override {
        // Lines are separators. A picture box with direct child widgets is a client area. Every
        // other painted control is a graphic.
        if (m_painted->kind() == Kind::Line) {
            return QAccessible::Separator;
        }
        // A picture that only holds controls is no more than a place for them.
        if (m_painted->kind() == Kind::PictureBox &&
            !m_painted->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
            return QAccessible::Client;
        }
        return QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State state = UndecoratedAccessible::state();
        // A decorative painted widget is reported invisible, on top of whatever the base state
        // already says.
        state.invisible = state.invisible || m_painted->property(kDecorative).toBool();
        return state;
    }
    QRect rect() const override {
        const QRect whole = QAccessibleWidget::rect();
        const QRect area = m_painted->visibleArea();
        // visibleArea is taken in the parent's coordinates and mapped to global ones before
        // clipping. An empty area, or a widget with no parent, keeps the full widget rectangle.
        if (area.isEmpty() || m_painted->parentWidget() == nullptr) {
            return whole;
        }
        return whole & QRect(m_painted->parentWidget()->mapToGlobal(area.topLeft()), area.size());
    }

private:
    Painted* m_painted;
};

// Qt calls each installed factory with the class name and the object. Returning nullptr leaves the
// object to other factories or to Qt's default. The dynamic_cast decides, not the class name.
QAccessibleInterface* paintedAccessible(const QString&, QObject* object) {
    auto* painted = dynamic_cast<Painted*>(object);
    return painted != nullptr ? new PaintedAccessible(painted) : nullptr;
}

// Presents a Herald as a Notification whose name is the text it last said. Other text kinds are
// empty.
class HeraldAccessible : public QAccessibleWidget {
public:
    explicit HeraldAccessible(Herald* herald)
        : QAccessibleWidget(herald, QAccessible::Notification), m_herald(herald) {}
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? m_herald->said() : QString();
    }

private:
    Herald* m_herald;
};

QAccessibleInterface* heraldAccessible(const QString&, QObject* object) {
    auto* herald = dynamic_cast<Herald*>(object);
    return herald != nullptr ? new HeraldAccessible(herald) : nullptr;
}

// The game's windows are windows to a screen reader, named by their captions; the
// area that holds their controls leaves its decoration out.
QAccessibleInterface* windowAccessible(const QString&, QObject* object) {
    // Each GameWindow is a Window. The child named kClientName of a GameWindow is a Client, with
    // its decorative children filtered out by UndecoratedAccessible.
    if (auto* window = dynamic_cast<GameWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->objectName() == QLatin1String(kClientName) &&
        dynamic_cast<GameWindow*>(widget->parentWidget()) != nullptr) {
        return new UndecoratedAccessible(widget, QAccessible::Client);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(&paintedAccessible);
    QAccessible::installFactory(&windowAccessible);
    QAccessible::installFactory(&heraldAccessible);
}

// Does nothing when there is no current index, when the view has no accessible interface, or when
// that interface is not a table.
void sayCurrentEntry(QAbstractItemView& view) {
    const QModelIndex current = view.currentIndex();
    QAccessibleInterface* viewInterface = QAccessible::queryAccessibleInterface(&view);
    if (!current.isValid() || viewInterface == nullptr ||
        viewInterface->tableInterface() == nullptr) {
        return;
    }
    QAccessibleInterface* entry =
        viewInterface->tableInterface()->cellAt(current.row(), current.column());
    if (entry == nullptr) {
        return;
    }
    // A Focus event aimed at the cell's child index makes the screen reader announce the entry
    // itself, not only the view.
    QAccessibleEvent focus(&view, QAccessible::Focus);
    focus.setChild(viewInterface->indexOfChild(entry));
    QAccessible::updateAccessibility(&focus);
}

} // namespace ruftaslot::windows
