#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "engine/lamps.h"
#include "engine/machine.h"
#include "engine/pull.h"
#include "files/file_system.h"
#include "files/folder_lock.h"
#include "files/records.h"
#include "forms/frm_greeting.h"
#include "forms/frm_pay.h"
#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"
#include "toolkit/clock.h"
#include "toolkit/dialogs.h"
#include "toolkit/help.h"
#include "toolkit/picture.h"
#include "toolkit/screen.h"
#include "wagering/bankruptcy.h"
#include "wagering/wagering.h"
#include "windows/ending_dialogs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ruftaslot::windows {

// What the program, or a test, supplies: the screen with its timers, the clock,
// the dialogs, the picture loader, the help viewer, the audio and the folder the
// program lives in (made the current directory at start-up).
struct Platform {
    toolkit::Screen& screen;
    toolkit::Clock& clock;
    toolkit::Dialogs& dialogs;
    toolkit::Pictures& pictures;
    toolkit::HelpViewer& help;
    sound::AudioBackend& audio;
    std::string programDir;
    // The files the records go through; the real disk when not given.
    files::FileSystem* files = nullptr;
};

// The whole game: owns GameState, the three windows, the two sound devices and
// the draws, and attaches every handler to the windows. start() loads the
// greeting window, as the program's start does.
class Game {
public:
    explicit Game(const Platform& platform);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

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

    engine::GameState& state() { return m_state; }
    forms::FrmGreeting& greeting() { return m_greeting; }
    forms::FrmRuftaSlot& machine() { return m_machine; }
    forms::FrmPay& pay() { return m_pay; }
    sound::Devices& devices() { return m_devices; }
    engine::Draws& draws() { return *m_draws; }
    // Replaces the program's draws (tests replay chosen numbers).
    void setDraws(engine::Draws& draws) { m_draws = &draws; }
    const Platform& platform() const { return m_platform; }
    files::FileSystem& fileSystem() { return *m_files; }

    // The machine window's handlers and what they work on.
    engine::Machine machineContext();
    wagering::Desk desk();
    // Whether a pull or the bankruptcy display is under way.
    bool busy() const;
    // Brings a pull under way to its end and counts the rest of a win at once,
    // without sounds or messages: the machine window is closing.
    void finishCountUp();
    // How many spin steps the display shows a second.
    static constexpr int kStepsPerSecond = 160;

private:
    void wirePlay();
    void onPull();
    void onBet(bool max);
    void onPaceTick();
    void startPacing();
    void stopPacing();
    // Players, files and the windows around the play: greeting_window.cpp,
    // roster.cpp, machine_window.cpp, exit_sequence.cpp, payout_window.cpp.
    void attachGreeting();
    void greetingLoad();
    // Takes the program's folder for this game and clears what crashed saves left
    // there; false, after telling the player, when another game holds it.
    bool holdFolder();
    void greetingAccept();
    void attachRoster();
    void addNewPlayer();
    void removePlayer();
    void play();
    void attachMachineWindow();
    void machineLoad();
    void machineResize();
    void attachExitSequence();
    void exitSequence();
    void menuExit();
    void menuNewPlayer();
    void attachPayoutAndHelp();
    // Tells the player that a file operation failed, naming the file.
    void reportFileFailure(const files::FileResult& result);

    Platform m_platform;
    EndingDialogs m_dialogs;
    engine::GameState m_state;
    forms::FrmGreeting m_greeting;
    forms::FrmRuftaSlot m_machine;
    forms::FrmPay m_pay;
    sound::Devices m_devices;
    engine::MersenneDraws m_programDraws;
    engine::Draws* m_draws = &m_programDraws;
    engine::Lamps m_lamps;
    toolkit::HelpDialog m_commonDialog1;

    // Paces the spin and the bankruptcy display on screen.
    toolkit::Timer* m_pace = nullptr;
    std::int64_t m_paceStart = 0;
    int m_stepsShown = 0;
    std::optional<engine::PullSequence> m_pull;
    std::optional<wagering::Desk> m_bankruptDesk;
    std::optional<wagering::BankruptcyDisplay> m_bankruptcy;
    files::DiskFileSystem m_disk;
    files::FileSystem* m_files = &m_disk;
    files::FolderLock m_folderLock;
};

} // namespace ruftaslot::windows
