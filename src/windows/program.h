// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "files/file_system.h"
#include "files/folder_lock.h"
#include "session/game.h"
#include "sound/mm_control.h"
#include "toolkit/program_end.h"
#include "windows/ending_dialogs.h"
#include "windows/greeting_window.h"
#include "windows/machine_window.h"
#include "windows/payout_window.h"
#include "windows/platform.h"
#include "windows/scores_window.h"

#include <memory>
#include <vector>

namespace ruftaslot::windows {

// The program: owns the game (GameState and the session on it), the two sound devices,
// the dialogs with their ending policy, the files and the hold on the save folder, and
// the three windows, and lets each window open and close the others. start() loads the
// greeting window, as the program's start does; the machine window and the payout table
// are made when first needed, so the greeting shows sooner.
class Program {
public:
    explicit Program(const Platform& platform);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void start();

    // The program is asked to end without the player: a signal, or the end of the
    // desktop session. The machine window closes as its close box closes it (a
    // spin or count-up under way is settled silently, coins on the bet go back,
    // a bankruptcy on screen is wiped as it would be) and the program ends; with
    // only the greeting open it simply ends. From the first call every box is
    // answered at once with the answer that changes nothing, and one open now as
    // soon as it closes. Returns false while a box is open, since the handler that
    // opened it must return first: call again from the event loop until it
    // returns true.
    bool requestEnd();
    // The display is gone and the process ends without the event loop (Qt exits by
    // itself when its display connection breaks): the player on the machine is
    // settled and saved by the game alone. Safe to call from an exit handler.
    void saveWithoutWindows() {
        if (m_machine) {
            m_machine->saveWithoutWindow();
        }
    }

    // The end of the program: its onEnd is the program's to set before start().
    toolkit::ProgramEnd& ending() { return m_end; }
    engine::GameState& state() { return m_state; }
    session::Game& game() { return m_game; }
    GreetingWindow& greeting() { return m_greeting; }
    MachineWindow& machine();
    PayoutWindow& pay();
    ScoresWindow& scores();
    // The game's window in front, for boxes to stand over; nullptr when none shows.
    QWidget* frontWindow();
    // Every window goes from the screen, as the program ends.
    void hideWindows();
    sound::Devices& devices() { return m_devices; }
    // Whether a spin or the bankruptcy display is under way.
    bool busy() const { return m_machine && m_machine->busy(); }

private:
    // Once no window is loaded, the program ends.
    void checkEnd();
    // Each window leaves the program when it was the last; `also` runs first.
    void watchUnload(GameWindow& window, std::function<void()> also = {});
    std::vector<GameWindow*> windows() const;

    Platform m_platform;
    toolkit::ProgramEnd m_end;
    EndingDialogs m_dialogs;
    engine::GameState m_state;
    sound::Devices m_devices;
    engine::MersenneDraws m_ownDraws;
    files::DiskFileSystem m_disk;
    files::FolderLock m_folderLock;
    session::Game m_game;
    GreetingWindow m_greeting;
    std::unique_ptr<MachineWindow> m_machine;
    std::unique_ptr<PayoutWindow> m_payout;
    std::unique_ptr<ScoresWindow> m_scores;
};

} // namespace ruftaslot::windows
