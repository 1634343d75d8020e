// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/player_list.h"

#include "windows/accessibility.h"
#include "windows/control_look.h"
#include "windows/empty_view_focus.h"

#include "engine/game_state.h"

#include <QKeyEvent>
#include <QTimer>

#include <string_view>

namespace ruftaslot::windows {

namespace {

using forms::ControlDesign;

// The files the player list shows end so; a screen reader hears the name before it.
constexpr std::string_view kListedExtension = ".rft";

} // namespace

PlayerList::PlayerList(const ControlDesign& design, QWidget* parent)
    : QListWidget(parent), m_design(design) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    EmptyViewFocus::attach(*this);
    // The player's moves of the selection, by mouse, keys or a screen reader, are
    // clicks on the entry; the focus alone selects nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling && !selectedItems().isEmpty() && onClick) {
            onClick();
        }
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (m_filling || item == nullptr) {
            return;
        }
        if (!item->isSelected()) {
            item->setSelected(true);
        }
        if (onDblClick) {
            onDblClick();
        }
    });
}

void PlayerList::applyDesign() {
    applyCommon(*this, m_design);
    setFont(fontOf(m_design));
}

void PlayerList::setPlayers(const std::vector<std::string>& files) {
    m_files = files;
    m_filling = true;
    clear();
    for (const std::string& file : m_files) {
        // A file name is shown with its control and reordering characters made
        // visible, so none can break a row or turn it around; a screen reader says the
        // player's name alone.
        auto* item = new QListWidgetItem(QString::fromStdString(engine::visibleText(file)), this);
        const std::string name =
            file.size() > kListedExtension.size() && file.ends_with(kListedExtension)
                ? file.substr(0, file.size() - kListedExtension.size())
                : file;
        item->setData(Qt::AccessibleTextRole, QString::fromStdString(engine::visibleText(name)));
    }
    setCurrentRow(-1);
    m_filling = false;
}

std::string PlayerList::selectedFile() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) {
        return {};
    }
    const int index = row(selected.front());
    return index >= 0 && index < static_cast<int>(m_files.size())
               ? m_files[static_cast<std::size_t>(index)]
               : std::string();
}

void PlayerList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Coming back to the list, a screen reader is told of the player chosen, not only
    // of the list: once Qt has told it of the list, which it does after this event.
    QTimer::singleShot(0, this, [this] {
        if (QListWidgetItem* item = currentItem();
            hasFocus() && item != nullptr && item->isSelected()) {
            sayCurrentEntry(*this);
        }
    });
}

void PlayerList::keyPressEvent(QKeyEvent* event) {
    if (pressesKey(*event, false)) {
        if (QListWidgetItem* item = currentItem()) {
            emit itemDoubleClicked(item);
        }
        return;
    }
    const bool moves = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (moves && selectedItems().isEmpty() && currentItem() != nullptr) {
        // The entry under the focus, not yet chosen, is the first a move chooses:
        // Down would otherwise pass over the first player.
        currentItem()->setSelected(true);
        sayCurrentEntry(*this);
        return;
    }
    QListWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (QListWidgetItem* item = currentItem(); item != nullptr && !item->isSelected()) {
            item->setSelected(true);
            // The entry had the focus already, unselected: a screen reader, told only
            // of the selection, would say nothing of the entry now chosen.
            sayCurrentEntry(*this);
        }
        break;
    default:
        break;
    }
}

} // namespace ruftaslot::windows
