// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/game.h"
#include "toolkit/dialogs.h"
#include "toolkit/program_end.h"
#include "windows/button.h"
#include "windows/game_window.h"
#include "windows/player_list.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <string>

class QGroupBox;

namespace ruftaslot::windows {

// The greeting window and its roster: start-up and the choice of a player. Each
// handler takes the player's input, calls the game and presents what it did: the
// notice, the roster, each box in turn with its answer given back, and the window
// that comes next.
class GreetingWindow : public GameWindow {
public:
    struct Needs {
        toolkit::Screen& screen;
        QRect desktop;
        toolkit::Dialogs& dialogs;
        toolkit::ProgramEnd& end;
        session::Game& game;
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

protected:
    void Form_Load() override;
    // The greeting is the only window open while it shows: closing it ends the run.
    bool Form_QueryUnload() override;

private:
    // Shows what an action did, each box in turn with its answer given back; true when
    // it ended the program.
    bool present(wagering::Outcome outcome);
    void refresh();

    Needs m_needs;
    // What the window shows of the roster now.
    session::RosterView m_shown;
};

} // namespace ruftaslot::windows
