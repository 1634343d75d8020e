// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game_state.h"
#include "files/file_system.h"
#include "sound/mm_control.h"
#include "toolkit/clock.h"
#include "toolkit/dialogs.h"
#include "toolkit/picture.h"
#include "wagering/machine.h"
#include "windows/button.h"
#include "windows/draw_source.h"
#include "windows/game_window.h"
#include "windows/herald.h"
#include "windows/label.h"
#include "windows/painted.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;

namespace ruftaslot::windows {

// The machine window. Each handler calls the machine's rules, then shows what they
// did: the view, the sounds, the boxes. It paces a spin or the bankruptcy display,
// during which the window takes no input. Every way out runs the exit sequence, which
// settles a win still counting and coins still bet, then writes the player and the
// machine.
class MachineWindow : public GameWindow {
public:
    struct Needs {
        toolkit::Screen& screen;
        QRect desktop;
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

    // The keys that say the whole status and the last pull's result again.
    static constexpr Qt::Key kStatusKey = Qt::Key_S;
    static constexpr Qt::Key kRepeatKey = Qt::Key_R;

    // How many spin steps the window shows a second.
    static constexpr int kStepsPerSecond = 160;

    explicit MachineWindow(Needs needs);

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

    Button* const Command1; // PULL
    Painted* const Picture3;
    Button* const Command5;                // MaxBET
    Button* const Command3;                // BET
    const std::array<Button*, 4> Command2; // Hold
    Painted* const Picture7;
    Painted* const Picture6;
    Painted* const Picture2;
    const std::array<Painted*, 4> Picture1; // the reels
    Painted* const Picture4;
    Painted* const Picture5;
    Label* const Label16;
    Label* const Label15;
    Painted* const Image4;
    Label* const Label21;
    Label* const Label20;
    Label* const Label19;
    Label* const Label18;
    Label* const Label17;
    Label* const Label13;
    Label* const Label12;
    Label* const Label11;
    Label* const Label10;
    Label* const Label9;
    Painted* const Image3;
    const std::array<Painted*, 3> Image2; // pay-line arrows: centre, upper, lower
    Painted* const Line2;
    Painted* const Line1;
    Label* const Label8;
    Label* const Label7;
    Label* const Label6;
    Label* const Label5;
    Label* const Label4;
    Label* const Label3;
    Label* const Label2;
    Label* const Label1;
    Painted* const Image1;
    toolkit::Timer* const Timer1;
    toolkit::Timer* const Timer2;

    QAction* const mnuexit;
    QAction* const mnunew;
    QAction* const mnuabout;
    QAction* const mnumhelp;
    // What the window says to a screen reader after an action.
    Herald* const herald;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void wirePlay();
    void onPull();
    void onBet(bool max);
    void onHold(int reel);
    void onPaceTick();
    void startPacing();
    void stopPacing();
    // Shows what an action did: the view, then the sounds, then each box in turn
    // with its answer given back to the rules.
    void present(wagering::Outcome outcome);
    void refresh();
    // The button a player presses next, among those the view enables: the bet button
    // last pressed, the other one, then PULL; nullptr when none is enabled.
    QWidget* nextFocus(const wagering::MachineView& view) const;
    // Moves the focus off a button the view is about to disable or hide.
    void keepFocus(const wagering::MachineView& view);
    void saveRecords();
    void menuExit();
    void menuNewPlayer();

    Needs m_needs;
    wagering::Machine m_machine;
    // What the window shows now; none before the first refresh after a load.
    std::optional<wagering::MachineView> m_shown;
    toolkit::Timer m_pace;
    std::int64_t m_paceStart = 0;
    int m_stepsShown = 0;
    // The exit sequence has saved the player since the window loaded.
    bool m_saved = false;
    // The bet button last pressed, and whether the focus waits for a button to come back.
    Button* m_lastBet = Command3;
    bool m_focusParked = false;
};

} // namespace ruftaslot::windows
