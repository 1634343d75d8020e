// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "files/best_scores.h"
#include "files/file_system.h"
#include "files/folder_lock.h"
#include "files/player_history.h"
#include "files/records.h"
#include "wagering/machine.h"
#include "wagering/outcome.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ruftaslot::session {

using wagering::Answer;
using wagering::Box;
using wagering::Outcome;

// What the greeting window shows of the roster.
struct RosterView {
    // The notice, line breaks CR LF; built at each greeting.
    std::string notice;
    // Accept was pressed: the roster shows, Accept and Exit take no more presses.
    bool accepted = false;
    // The save folder's player files that Play opens by their names, sorted without
    // regard to case.
    std::vector<std::string> players;
    // The chosen player's name; "" for none.
    std::string chosen;
};

// The screen height above which the game refuses to run, in twips (a 640 x 480 screen
// is 7200).
inline constexpr int kTallestScreen = 7300;

// The whole game below its windows, on GameState, the draws and the save folder: the
// greeting and its roster, the machine's rules, and the way out with its saves. Each
// action returns what happened for a window to show (wagering::Outcome); a box in it
// waits for answer(). While a box waits every other action does nothing, however the
// action comes.
class Game {
public:
    // `now`: seconds since 1970 UTC, the date of the best scores and the sessions.
    Game(engine::GameState& state, engine::Draws& draws, files::FileSystem& files,
         files::FolderLock& lock, std::function<std::int64_t()> now = systemNow);
    static std::int64_t systemNow();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::GameState& state() { return m_state; }
    const wagering::Machine& machine() const { return m_machine; }
    const RosterView& roster() const { return m_roster; }
    bool waiting() const { return m_waiting != Waiting::None; }

    // The greeting's load, in two steps with the machine window's close between them:
    // the save folder entered and held (or the program ends, saying why), then the
    // screen's height checked and the notice and the roster made afresh.
    Outcome enterFolder(const std::string& saveDir);
    Outcome greet(int screenTwipsHigh);
    // Accept and Exit of the notice.
    Outcome accept();
    Outcome quit();
    // The roster: a player chosen from the list, Add New Player, Remove Player, Play.
    Outcome choose(const std::string& playerFile);
    Outcome addNewPlayer();
    Outcome removePlayer();
    Outcome play();

    // The machine window: its load (the draws start afresh), its actions and ticks;
    // see wagering::Machine. Their outcomes say which timers run.
    void loadMachine();
    Outcome BET();
    Outcome MaxBET();
    Outcome PULL();
    Outcome hold(int index);
    Outcome askExit();
    Outcome askChangePlayer();
    Outcome status();
    Outcome repeatResult();
    // The player's sound: on or off as the game starts, and the player's switch, said
    // to a screen reader; off stops what plays.
    void setSoundOn(bool on) { m_soundOn = on; }
    bool soundOn() const { return m_soundOn; }
    Outcome switchSound();
    Outcome blinkTick();
    Outcome countUpTick();
    Outcome paceTick(std::int64_t elapsedMs);

    // The exit sequence, every time the machine window closes: the first steps of the
    // way out and a new best score congratulated, then the player's file and the
    // machine's written, the session added to the player's history and, for a player
    // who bet, the score offered to the best scores, each failure reported; then the
    // program ends unless the player is being changed.
    Outcome leave();

    // The best scores as the save folder keeps them (empty when none are kept; a file
    // that cannot be read is reported and taken as empty), the players of the roster
    // and the one playing, for the scores window.
    Outcome bestScores(files::BestScores& scores);
    std::vector<std::string> players();
    // A player's sessions, by the file the roster lists; none when they cannot be read.
    files::PlayerHistory history(const std::string& playerFile);
    // The program is asked to end without the player: a bankruptcy on screen stops
    // where it is, and the way out will end the program.
    Outcome endWithoutPlayer();
    // The display has gone: every box taken as answered with the answer that changes
    // nothing, the exit sequence run unseen.
    void leaveUnseen();

    // The answer to the box the last outcome showed.
    Outcome answer(Answer answer, const std::string& typed = {});

private:
    enum class Waiting { None, Machine, Notice, NewPlayerName, RemoveQuestion };

    // Every outcome goes out through here: the box it shows is remembered, and the
    // machine's timers are set.
    Outcome shown(Outcome outcome);
    template <class Action> Outcome onMachine(Action action);
    // Shows a box that only informs, after any already waiting; `then` happens once
    // the last is read.
    void notice(Outcome& outcome, Box box);
    void refreshPlayers();
    void answerNewPlayer(Outcome& outcome, const std::string& typed);
    void answerRemove(Outcome& outcome, Answer answer);
    void finishLeaving(Outcome& outcome);
    void recordSession(Outcome& outcome);

    engine::GameState& m_state;
    engine::Draws& m_draws;
    files::FileSystem& m_files;
    files::FolderLock& m_lock;
    std::function<std::int64_t()> m_now;
    wagering::Machine m_machine;
    RosterView m_roster;
    std::string m_saveDir;
    Waiting m_waiting = Waiting::None;
    std::optional<Box> m_box;
    // Boxes that only inform, shown one after the other, and what follows them.
    std::deque<Box> m_notices;
    bool m_endAfterNotices = false;
    // The congratulation of the way out is open: the saves follow its answer.
    bool m_leaving = false;
    // The player's coins bet when the machine window loaded: a player who bet since
    // leaves with a score for the best scores.
    std::int32_t m_betsAtLoad = 0;
    bool m_soundOn = true;
};

// The box that tells the player a file operation failed, naming the file.
Box fileReport(const files::FileResult& result);

} // namespace ruftaslot::session
