#pragma once

#include "engine/game_state.h"
#include "files/file_system.h"
#include "forms/frm_greeting.h"
#include "toolkit/dialogs.h"

#include <functional>

namespace ruftaslot::windows {

// The player roster on the greeting window: the list of the folder's player files
// and its buttons. Add New Player writes a new player's record; Remove Player
// deletes a player's file after asking; Play reads the chosen player and the
// machine into GameState (starting a payout cycle when the machine has none) and
// opens the machine window. Every file is one of the current directory, the save
// folder; one that cannot be read, written or deleted is reported by name.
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
