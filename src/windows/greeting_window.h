// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "files/file_system.h"
#include "files/folder_lock.h"
#include "toolkit/dialogs.h"
#include "windows/button.h"
#include "windows/game_window.h"
#include "windows/label.h"
#include "windows/player_list.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <string>

class QGroupBox;

namespace ruftaslot::windows {

// The greeting window and its roster: start-up and the choice of a player. Its load
// enters and holds the save folder, closes the machine window and refuses a screen too
// tall, or ends the program saying why. The roster: the list of the save folder's
// player files, Add New Player, Remove Player, and Play, which reads the player and
// the machine into GameState and opens the machine window. A file that cannot be
// read, written or deleted is reported by name.
class GreetingWindow : public GameWindow {
public:
    struct Needs {
        toolkit::Screen& screen;
        QRect desktop;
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

    QGroupBox* const Frame1;
    PlayerList* const File1;
    Button* const Command4; // Add New Player
    Button* const Command5; // Remove Player
    Button* const Command6; // Play
    QLineEdit* const Text2;
    Button* const Command2; // Exit
    Button* const Command1; // Accept
    QPlainTextEdit* const Text1;
    Label* const Label2;
    Label* const Label1;

protected:
    void Form_Load() override;
    // The greeting is the only window open while it shows: closing it ends the run.
    bool Form_QueryUnload() override;

private:
    // Takes the save folder for this game and clears what crashed saves left there;
    // false, after telling the player, when another game holds it.
    bool holdFolder();
    void accept();
    // The roster.
    void selectPlayer();
    void addNewPlayer();
    void removePlayer();
    void play();
    // The player's name in Text2; shown with its odd characters made visible.
    std::string selectedName() const { return m_selected; }
    void setSelectedName(std::string name);

    Needs m_needs;
    std::string m_selected;
};

} // namespace ruftaslot::windows
