// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/game.h"
#include "sound/mm_control.h"
#include "toolkit/clock.h"
#include "toolkit/dialogs.h"
#include "toolkit/help.h"
#include "toolkit/picture.h"
#include "toolkit/program_end.h"
#include "toolkit/settings.h"
#include "windows/button.h"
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

// The machine window. Each handler takes the player's input, calls the game and
// presents what it did: the view, the sounds, the timers, what a screen reader is
// told, and each box in turn with its answer given back. While a spin or the
// bankruptcy display runs the window takes no input. Every way out runs the exit
// sequence.
class MachineWindow : public GameWindow {
public:
    struct Needs {
        toolkit::Screen& screen;
        QRect desktop;
        toolkit::Clock& clock;
        toolkit::Dialogs& dialogs;
        toolkit::Pictures& pictures;
        toolkit::HelpViewer& help;
        toolkit::ProgramEnd& end;
        sound::Devices& devices;
        session::Game& game;
        // The greeting window: closed when this window loads, shown for the next player.
        std::function<void()> closeGreeting;
        std::function<void()> showGreeting;
        // The full payout table, over this window.
        std::function<void()> openPayout;
        // The best scores window, over this window, with the scores the game read.
        std::function<void(files::BestScores)> openScores;
        // Where the player's sound setting is kept; none: it holds for this run alone.
        toolkit::Settings* settings = nullptr;
    };

    // The keys that say the whole status and the last pull's result again, and the one
    // that turns the sound on or off.
    static constexpr Qt::Key kStatusKey = Qt::Key_S;
    static constexpr Qt::Key kRepeatKey = Qt::Key_R;
    static constexpr QKeyCombination kSoundKey{Qt::CTRL, Qt::Key_M};

    explicit MachineWindow(Needs needs);

    // Whether a spin or the bankruptcy display is under way.
    bool busy() const { return m_pacing; }
    // The program ends without the player: a bankruptcy on screen stops where it is
    // (the player is wiped as it would be), and the window, when loaded, closes as
    // its close box closes it.
    void closeForEnd();
    // The display has gone and the process is ending under the program: the player's
    // time is settled by the game alone, every box taken as answered with the answer
    // that changes nothing, and both files are saved. Touches no widget and no sound;
    // nothing when the window is not loaded or has already saved.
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
    Label* const Label17;
    Label* const Label13;
    Label* const Label12;
    Label* const Label11;
    Painted* const Image3;
    const std::array<Painted*, 3> Image2; // pay-line arrows: centre, upper, lower
    Label* const Label8;
    Label* const Label7;
    Label* const Label3;
    Label* const Label2;
    Painted* const Image1;
    toolkit::Timer* const Timer1;
    toolkit::Timer* const Timer2;

    QAction* const mnuexit;
    QAction* const mnunew;
    QAction* const mnuabout;
    QAction* const mnumhelp;
    // Beyond the designed menus, in the Game menu: the sound on or off, the best scores.
    QAction* const sound;
    QAction* const bestScores;
    // What the window says to a screen reader after an action.
    Herald* const herald;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void wire();
    void onBet(bool max);
    void onPaceTick();
    // Shows what an action did: the view, then the sounds and timers, then each box in
    // turn with its answer given back to the game.
    void present(wagering::Outcome outcome);
    void arm(wagering::Timers timers);
    void refresh();
    // The button a player presses next, among those the view enables: the bet button
    // last pressed, the other one, then PULL; nullptr when none is enabled.
    QWidget* nextFocus(const wagering::MachineView& view) const;
    // Moves the focus off a button the view is about to disable or hide.
    void keepFocus(const wagering::MachineView& view);

    Needs m_needs;
    // What the window shows now; none before the first refresh after a load.
    std::optional<wagering::MachineView> m_shown;
    toolkit::Timer m_pace;
    bool m_pacing = false;
    std::int64_t m_paceStart = 0;
    // The exit sequence has saved the player since the window loaded.
    bool m_saved = false;
    // The bet button last pressed, and whether the focus waits for a button to come back.
    Button* m_lastBet = Command3;
    bool m_focusParked = false;
};

} // namespace ruftaslot::windows
