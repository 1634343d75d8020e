// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "files/file_system.h"
#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"
#include "toolkit/clock.h"
#include "toolkit/dialogs.h"
#include "toolkit/picture.h"
#include "toolkit/screen.h"
#include "wagering/machine.h"
#include "windows/draw_source.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ruftaslot::windows {

// The machine window: FrmRuftaSlot with its handlers. Each handler calls the
// machine's rules, then shows what they did: the view, the sounds, the boxes. It
// paces a spin or the bankruptcy display, during which the window takes no input.
// Every way out runs the exit sequence, which settles a win still counting and coins
// still bet, then writes the player and the machine.
class MachineWindow {
public:
    struct Needs {
        toolkit::Screen& screen;
        toolkit::Clock& clock;
        toolkit::Dialogs& dialogs;
        toolkit::Pictures& pictures;
        engine::GameState& state;
        sound::Devices& devices;
        DrawSource& draws;
        files::FileSystem& files;
        // The greeting window: closed when this window loads, shown for the next player.
        std::function<void()> closeGreeting;
        std::function<void()> showGreeting;
    };

    // How many spin steps the window shows a second.
    static constexpr int kStepsPerSecond = 160;

    explicit MachineWindow(Needs needs);
    MachineWindow(const MachineWindow&) = delete;
    MachineWindow& operator=(const MachineWindow&) = delete;

    forms::FrmRuftaSlot& form() { return m_form; }
    const wagering::Machine& machine() const { return m_machine; }
    // Whether a spin or the bankruptcy display is under way.
    bool busy() const;
    // The program ends without the player: a bankruptcy on screen stops where it is
    // (the player is wiped as it would be), and the window, when loaded, closes as
    // its close box closes it, leaving the ending of the program to the caller.
    void closeForEnd();
    // The display has gone and the process is ending under the program: the player's
    // time is settled by the rules alone, every box taken as answered with the
    // answer that changes nothing, and both files are saved. Touches no widget and
    // no sound; nothing when the window is not loaded or has already saved.
    void saveWithoutWindow();

private:
    void load();
    void resize();
    void wirePlay();
    void onPull();
    void onBet(bool max);
    void onPaceTick();
    void startPacing();
    void stopPacing();
    // Shows what an action did: the view, then the sounds, then each box in turn
    // with its answer given back to the rules.
    void show(wagering::Outcome outcome);
    void refresh();
    // The ways out.
    void exitSequence();
    void saveRecords();
    void menuExit();
    void menuNewPlayer();

    Needs m_needs;
    forms::FrmRuftaSlot m_form;
    wagering::Machine m_machine;
    // What the window shows now; none before the first refresh after a load.
    std::optional<wagering::MachineView> m_shown;
    toolkit::Timer* m_pace = nullptr;
    std::int64_t m_paceStart = 0;
    int m_stepsShown = 0;
    // The exit sequence has saved the player since the window loaded.
    bool m_saved = false;
};

} // namespace ruftaslot::windows
