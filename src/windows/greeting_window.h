// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "files/file_system.h"
#include "files/folder_lock.h"
#include "forms/frm_greeting.h"
#include "toolkit/dialogs.h"
#include "toolkit/screen.h"
#include "windows/roster.h"

#include <functional>
#include <string>

namespace ruftaslot::windows {

// The greeting window and its roster: start-up and the choice of a player. Owns
// FrmGreeting with its handlers. Its load enters and holds the save folder, closes
// the machine window and refuses a screen too tall, or ends the program saying why.
class GreetingWindow {
public:
    struct Needs {
        toolkit::Screen& screen;
        toolkit::Dialogs& dialogs;
        engine::GameState& state;
        files::FileSystem& files;
        files::FolderLock& folderLock;
        std::string saveDir;
        // The machine window: closed when this window loads, opened by Play.
        std::function<void()> closeMachine;
        std::function<void()> openMachine;
    };

    explicit GreetingWindow(Needs needs);
    GreetingWindow(const GreetingWindow&) = delete;
    GreetingWindow& operator=(const GreetingWindow&) = delete;

    forms::FrmGreeting& form() { return m_form; }

private:
    void load();
    // Takes the save folder for this game and clears what crashed saves left there;
    // false, after telling the player, when another game holds it.
    bool holdFolder();
    void accept();

    Needs m_needs;
    forms::FrmGreeting m_form;
    Roster m_roster;
};

} // namespace ruftaslot::windows
