// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "files/file_system.h"
#include "forms/frm_greeting.h"
#include "toolkit/dialogs.h"

#include <functional>

namespace ruftaslot::windows {

// The player roster on the greeting window: the list of the save folder's player
// files, Add New Player, Remove Player, and Play, which reads the player and the
// machine into GameState and opens the machine window. A file that cannot be read,
// written or deleted is reported by name.
class Roster {
public:
    Roster(forms::FrmGreeting& form, engine::GameState& state, toolkit::Dialogs& dialogs,
           files::FileSystem& files, std::function<void()> openMachine);
    Roster(const Roster&) = delete;
    Roster& operator=(const Roster&) = delete;

private:
    void addNewPlayer();
    void removePlayer();
    void play();

    forms::FrmGreeting& m_form;
    engine::GameState& m_state;
    toolkit::Dialogs& m_dialogs;
    files::FileSystem& m_files;
    std::function<void()> m_openMachine;
};

} // namespace ruftaslot::windows
