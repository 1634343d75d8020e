// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/player_list.h"

#include "windows/control_look.h"

#include "engine/game_state.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace ruftaslot::windows {

namespace {

using forms::ControlDesign;

// The files the player list shows.
constexpr const char* kListedExtension = ".rft";

char lowerCase(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool matchFrom(const std::string& name, std::size_t n, const std::string& pattern, std::size_t p) {
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            for (std::size_t k = n; k <= name.size(); ++k) {
                if (matchFrom(name, k, pattern, p + 1)) {
                    return true;
                }
            }
            return false;
        }
        if (n >= name.size() ||
            (pattern[p] != '?' && lowerCase(pattern[p]) != lowerCase(name[n]))) {
            return false;
        }
        ++n;
        ++p;
    }
    return n == name.size();
}

// Whether name matches a pattern of '*' and '?' wildcards, without regard to case.
bool matchesPattern(const std::string& name, const std::string& pattern) {
    return matchFrom(name, 0, pattern, 0);
}

} // namespace

PlayerList::PlayerList(const ControlDesign& design, QWidget* parent)
    : QListWidget(parent), m_design(design) {
    setSelectionMode(QAbstractItemView::SingleSelection);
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

void PlayerList::refresh(const std::string& folder) {
    m_files.clear();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->symlink_status(typeError).type() != std::filesystem::file_type::regular) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (matchesPattern(name, std::string("*") + kListedExtension) &&
            (!m_accepts || m_accepts(name))) {
            m_files.push_back(std::move(name));
        }
    }
    std::sort(m_files.begin(), m_files.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return lowerCase(x) < lowerCase(y); });
    });
    m_filling = true;
    clear();
    for (const std::string& file : m_files) {
        // A file name is shown with its control and reordering characters made
        // visible, so none can break a row or turn it around; a screen reader says the
        // player's name alone.
        auto* item = new QListWidgetItem(QString::fromStdString(engine::visibleText(file)), this);
        item->setData(Qt::AccessibleTextRole,
                      QString::fromStdString(engine::visibleText(file.substr(
                          0, file.size() - std::string_view(kListedExtension).size()))));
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
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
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
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentRow());
        QAccessible::updateAccessibility(&focus);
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
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
        }
        break;
    default:
        break;
    }
}

} // namespace ruftaslot::windows
