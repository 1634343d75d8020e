#pragma once

#include "engine/game_state.h"
#include "engine/lamps.h"
#include "engine/machine.h"
#include "engine/pull.h"
#include "files/file_system.h"
#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"
#include "toolkit/clock.h"
#include "toolkit/dialogs.h"
#include "toolkit/picture.h"
#include "toolkit/screen.h"
#include "wagering/bankruptcy.h"
#include "wagering/betting.h"
#include "wagering/wagering.h"
#include "windows/draw_source.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ruftaslot::windows {

// The machine window and the play on it. Owns FrmRuftaSlot with its handlers, the
// pay-line lamps, and the pacing of a spin or the bankruptcy display, during which
// the window takes no input. Every way out runs the exit sequence, which settles a
// win still counting and coins still bet, then writes the player and the machine.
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
    // Whether a spin or the bankruptcy display is under way.
    bool busy() const;
    // The program ends without the player: a bankruptcy on screen stops where it is
    // (the player is wiped as it would be), and the window, when loaded, closes as
    // its close box closes it, leaving the ending of the program to the caller.
    void closeForEnd();

private:
    // What the engine's and the wagering's handlers work on.
    engine::Machine machine();
    wagering::Desk desk();

    void load();
    void resize();
    // The play: PULL, BET, MaxBET, Hold, the lamps, the count-up and the pacing.
    void wirePlay();
    void onPull();
    void onBet(bool max);
    void onPaceTick();
    void startPacing();
    void stopPacing();
    // Brings a spin under way to its end and counts the rest of a win at once,
    // without sounds or messages: the window is closing.
    void finishCountUp();
    // The ways out.
    void exitSequence();
    void menuExit();
    void menuNewPlayer();

    Needs m_needs;
    forms::FrmRuftaSlot m_form;
    engine::Lamps m_lamps;
    toolkit::Timer* m_pace = nullptr;
    std::int64_t m_paceStart = 0;
    int m_stepsShown = 0;
    std::optional<engine::PullSequence> m_pull;
    // What the bets since the last pull took, for the exit sequence to give back.
    wagering::Stake m_unpulled;
    std::optional<wagering::Desk> m_bankruptDesk;
    std::optional<wagering::BankruptcyDisplay> m_bankruptcy;
};

} // namespace ruftaslot::windows
