// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

namespace ruftaslot::windows {

// The list of the save folder's players: the regular files of a folder (links are not
// followed) that match "*.rft" and that the filter, when set, accepts, sorted by name
// without regard to case. Moving keys always select; Enter on an entry does what a
// double-click does.
class PlayerList : public QListWidget {
public:
    PlayerList(const forms::ControlDesign& design, QWidget* parent);
    void applyDesign();
    void setFilter(std::function<bool(const std::string&)> accepts) {
        m_accepts = std::move(accepts);
    }
    // Reads the folder again; nothing is selected after.
    void refresh(const std::string& folder = ".");
    const std::vector<std::string>& files() const { return m_files; }
    // The file of the entry selected, or "" when none is.
    std::string selectedFile() const;

    // A selection made by the player, and a double-click or Enter on an entry.
    std::function<void()> onClick;
    std::function<void()> onDblClick;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const forms::ControlDesign& m_design;
    std::vector<std::string> m_files;
    std::function<bool(const std::string&)> m_accepts;
    bool m_filling = false;
};

} // namespace ruftaslot::windows
