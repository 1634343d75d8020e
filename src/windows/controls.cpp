// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/controls.h"

#include "windows/button.h"
#include "windows/control_look.h"
#include "windows/label.h"
#include "windows/painted.h"
#include "windows/player_list.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <vector>

namespace ruftaslot::windows {

namespace {

using forms::ControlDesign;
using forms::Kind;

// The row's kind picks the class: labels, buttons and file lists get the program's own widgets,
// picture boxes, images and lines all share Painted, and frames and text boxes are Qt's own, a
// multi-line text box being a QPlainTextEdit.
QWidget* make(const ControlDesign& design, QWidget* parent) {
    switch (design.kind) {
    case Kind::Label:
        return new Label(design, parent);
    case Kind::Button:
        return new Button(design, parent);
    case Kind::PictureBox:
    case Kind::Image:
    case Kind::Line:
        return new Painted(design, parent);
    case Kind::Frame:
        return new QGroupBox(parent);
    case Kind::TextBox:
        if (design.multiLine) {
            auto* edit = new QPlainTextEdit(parent);
            // Tab moves the focus on instead of typing a tab into the box.
            edit->setTabChangesFocus(true);
            return edit;
        }
        return new QLineEdit(parent);
    case Kind::FileList:
        return new PlayerList(design, parent);
    }
    // Reached only for a kind the switch does not name; such a plain widget matches none of
    // applyPlain's casts, so its row sets nothing on it.
    return new QWidget(parent);
}

// A text box's colours, font and lock, as its row sets them.
template <class Box> void applyTextBox(Box& box, const ControlDesign& design) {
    // Base and Text are the roles a text box paints its field and its text with, and setRole puts
    // them in every colour group.
    applyCommon(box, design);
    QPalette palette = box.palette();
    setRole(palette, QPalette::Base, backOf(design));
    setRole(palette, QPalette::Text, foreOf(design));
    box.setPalette(palette);
    box.setFont(fontOf(design));
    box.setReadOnly(design.locked);
}

// Group boxes and text boxes are Qt's own; these are what their rows set.
void applyPlain(QWidget& widget, const ControlDesign& design) {
    // Each branch matches one class that make() returns for a frame or a text box; any other
    // widget is left as it is.
    if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        applyCommon(*box, design);
        QPalette palette = box->palette();
        setRole(palette, QPalette::Window, backOf(design));
        setRole(palette, QPalette::WindowText, foreOf(design));
        box->setPalette(palette);
        // Without auto-fill the group box would not paint its Window colour, and the client area's
        // colour would show through.
        box->setAutoFillBackground(true);
        box->setFont(fontOf(design));
        box->setTitle(captionText(design.caption));
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) {
        applyTextBox(*edit, design);
        // The bar stays on screen even when the text fits.
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (design.locked) {
            // A caret the arrows move, so a screen reader reads it line by line.
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        // The caption is the box's starting text, with its "&" marks handled as a caption's are.
        edit->setPlainText(captionText(design.caption));
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        applyTextBox(*line, design);
        line->setText(captionText(design.caption));
    }
}

} // namespace

Controls::Controls(std::span<const ControlDesign> table, QWidget* client) : m_table(table) {
    for (const ControlDesign& design : table) {
        // find sees only widgets already made, so a container must come earlier in the table; a
        // later or unknown container falls back to client.
        QWidget* parent = design.container.empty() ? client : find(design.container);
        QWidget* widget = make(design, parent != nullptr ? parent : client);
        widget->setObjectName(
            QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size())));
        // Keys are views into the table's names, so the table must outlive this object; for a
        // repeated name emplace keeps the first widget, and find never returns the later one.
        m_widgets.emplace(design.name, widget);
    }
    // Only now: a screen reader's view of a widget, taken at its first change, must see
    // the whole widget; and Qt leaves out of a Tab order a widget that takes no focus.
    applyDesign();
    // Front first in the table: each is raised from the back.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        // Walking from the back, each raise puts its widget on top, so the first row ends
        // frontmost: rows A, B, C are raised C, B, A, leaving A in front.
        find(it->name)->raise();
    }
    const ControlDesign* before = nullptr;
    std::vector<const ControlDesign*> order;
    for (const ControlDesign& design : table) {
        // A row with a negative tabIndex stays out of the chain.
        if (design.tabIndex >= 0) {
            order.push_back(&design);
        }
    }
    // std::sort is not stable, so rows sharing a tabIndex may end in either order.
    std::sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return a->tabIndex < b->tabIndex;
    });
    for (const ControlDesign* design : order) {
        if (before != nullptr) {
            // Links neighbours in pairs: indices 2, 0, 5 sort to 0, 2, 5, giving the links 0 to 2
            // and 2 to 5.
            QWidget::setTabOrder(find(before->name), find(design->name));
        }
        before = design;
    }
}

void Controls::applyDesign() {
    for (const ControlDesign& design : m_table) {
        QWidget* widget = find(design.name);
        // The program's own classes are tried first, since each of them carries its own
        // applyDesign.
        if (auto* label = dynamic_cast<Label*>(widget)) {
            label->applyDesign();
        } else if (auto* button = dynamic_cast<Button*>(widget)) {
            button->applyDesign();
        } else if (auto* painted = dynamic_cast<Painted*>(widget)) {
            painted->applyDesign();
        } else if (auto* list = dynamic_cast<PlayerList*>(widget)) {
            list->applyDesign();
        } else {
            applyPlain(*widget, design);
        }
    }
}

QWidget* Controls::find(std::string_view name) const {
    auto found = m_widgets.find(name);
    return found != m_widgets.end() ? found->second : nullptr;
}

Button* Controls::cancelButton() const {
    for (const ControlDesign& design : m_table) {
        if (design.cancel) {
            // The first cancel row in table order whose widget is visible and enabled wins; the
            // static_cast takes every cancel row to be a Button.
            auto* button = static_cast<Button*>(find(design.name));
            // isVisibleTo the window counts only the control's own hidden flags and its parents',
            // not whether the window itself is on screen.
            if (button->isVisibleTo(button->window()) && button->isEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

} // namespace ruftaslot::windows
