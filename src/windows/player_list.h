// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

namespace ruftaslot::windows {

// The list of the save folder's players, as the game gives them: each file shown with its
// odd characters made visible, and named by its player for a screen reader. Moving keys
// always select; Enter on an entry does what a double-click does.
class PlayerList : public QListWidget {
public:
    PlayerList(const forms::ControlDesign& design, QWidget* parent);
    void applyDesign();
    // Shows these player files; nothing is selected after.
    void setPlayers(const std::vector<std::string>& files);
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
    bool m_filling = false;
};

} // namespace ruftaslot::windows
