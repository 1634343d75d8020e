// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/game.h"

#include <chrono>

namespace ruftaslot::session {

// The box text is the result's own description, then a CR LF and the fixed line; every file
// failure in the session is reported through this box, queued by notice().
Box fileReport(const files::FileResult& result) {
    return {.text = result.describe() + "\r\nWhat it held before is unchanged.",
            .title = "File error"};
}

// Every engine and file member is held by reference, so the state, draws, file system and lock
// must outlive the Game; m_machine is built on the same state and draws, so both see one
// GameState.
Game::Game(engine::GameState& state, engine::Draws& draws, files::FileSystem& files,
           files::FolderLock& lock, std::function<std::int64_t()> now)
    : m_state(state), m_draws(draws), m_files(files), m_lock(lock), m_now(std::move(now)),
      m_machine(state, draws) {}

// Whole seconds since the system clock's epoch, cut to seconds by duration_cast; this is the
// default date source for sessions and best scores.
std::int64_t Game::systemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// m_box is overwritten on every call, and emptied when the outcome has no box, so it always holds
// the box last shown; leave() and leaveUnseen() answer that box. The spin timer runs while the
// reels spin or a bankruptcy shows; the count-up timer runs while the machine counts up.
Outcome Game::shown(Outcome outcome) {
    m_box = outcome.box;
    const wagering::Session& session = m_machine.session();
    outcome.timers =
        wagering::Timers{m_machine.spinning() || session.bankruptcyShowing, session.countingUp};
    return outcome;
}

// Any waiting box swallows the action, which returns an empty Outcome without passing through
// shown(). A box from the machine puts the game in Machine wait, so answer() hands the reply back
// to m_machine.
template <class Action> Outcome Game::onMachine(Action action) {
    if (waiting()) {
        return {};
    }
    Outcome outcome = action(m_machine);
    if (outcome.box) {
        m_waiting = Waiting::Machine;
    }
    return shown(std::move(outcome));
}

// The draws are reseeded before the machine loads. The bets are read after the load, so
// recordSession() compares the TotalBets that load produced with the total at the exit.
void Game::loadMachine() {
    m_draws.reseed();
    m_machine.load();
    m_betsAtLoad = m_state.TotalBets;
}

Outcome Game::BET() {
    return onMachine([](wagering::Machine& machine) { return machine.BET(); });
}
Outcome Game::MaxBET() {
    return onMachine([](wagering::Machine& machine) { return machine.MaxBET(); });
}
Outcome Game::PULL() {
    return onMachine([](wagering::Machine& machine) { return machine.PULL(); });
}
Outcome Game::hold(int index) {
    return onMachine([index](wagering::Machine& machine) { return machine.hold(index); });
}
Outcome Game::askExit() {
    return onMachine([](wagering::Machine& machine) { return machine.askExit(); });
}
Outcome Game::askChangePlayer() {
    return onMachine([](wagering::Machine& machine) { return machine.askChangePlayer(); });
}
Outcome Game::status() {
    return onMachine([](wagering::Machine& machine) { return machine.status(); });
}
Outcome Game::repeatResult() {
    return onMachine([](wagering::Machine& machine) { return machine.repeatResult(); });
}
Outcome Game::blinkTick() {
    // The lamps blink on behind an open box, as they always did.
    return shown(m_machine.blinkTick());
}
Outcome Game::countUpTick() {
    return onMachine([](wagering::Machine& machine) { return machine.countUpTick(); });
}
Outcome Game::paceTick(std::int64_t elapsedMs) {
    return onMachine(
        [elapsedMs](wagering::Machine& machine) { return machine.paceTick(elapsedMs); });
}

// Sound is kept here rather than in the machine, and it follows the same rule: no change while a
// box waits.
Outcome Game::switchSound() {
    Outcome outcome;
    if (waiting()) {
        return outcome;
    }
    m_soundOn = !m_soundOn;
    outcome.sound = m_soundOn;
    outcome.announcement = m_soundOn ? "Sound on." : "Sound off.";
    return shown(std::move(outcome));
}

// Only the first notice is put in the outcome. For example, two failed writes in finishLeaving()
// show box A and queue box B; answering A pops it and shows B. The wait becomes Notice whatever it
// was before.
void Game::notice(Outcome& outcome, Box box) {
    m_notices.push_back(std::move(box));
    if (m_waiting != Waiting::Notice) {
        m_waiting = Waiting::Notice;
        outcome.box = m_notices.front();
    }
}

// The close is attempted only after every waiting box is gone. When closeBegin() returns a box,
// m_leaving makes answer() finish the saves once the machine stops waiting.
Outcome Game::leave() {
    // A box left open (the program ending under it) is answered as nothing changes.
    while (waiting()) {
        answer(m_box ? wagering::declined(*m_box) : Answer::Ok);
    }
    Outcome outcome = m_machine.closeBegin();
    if (outcome.box) {
        m_leaving = true;
        m_waiting = Waiting::Machine;
    } else {
        finishLeaving(outcome);
    }
    return shown(std::move(outcome));
}

// prepareRecords runs before both writes. The machine is written even when the player write fails,
// and each failure is queued. When notices wait, the end is deferred to the answer to the last
// notice through m_endAfterNotices.
void Game::finishLeaving(Outcome& outcome) {
    m_leaving = false;
    wagering::prepareRecords(m_state);
    for (auto write : {files::writePlayer, files::writeMachine}) {
        if (const files::FileResult result = write(m_files, m_state); !result.ok()) {
            notice(outcome, fileReport(result));
        }
    }
    recordSession(outcome);
    const bool ends = m_state.ChangingPlayer == engine::kFalse;
    if (m_waiting == Waiting::Notice) {
        m_endAfterNotices = ends;
    } else {
        outcome.endProgram = ends;
    }
}

// Both the session and the score carry the same date. The session is appended on every exit. A
// score is offered only when TotalBets moved since loadMachine(), and the table is written only
// when offerScore gives it a place.
void Game::recordSession(Outcome& outcome) {
    const std::int64_t date = m_now();
    const files::FileResult added =
        files::appendSession(m_files, m_state.PlayerFile, files::sessionEnd(m_state, date));
    if (!added.ok()) {
        notice(outcome, fileReport(added));
    }
    if (m_state.TotalBets == m_betsAtLoad) {
        return;
    }
    // After a failed read the score is still offered, against whatever readScores left in this
    // table.
    files::BestScores scores;
    if (const files::FileResult read = files::readScores(m_files, scores);
        read.failed != files::FileStep::None) {
        notice(outcome, fileReport(read));
    }
    const files::OfferedScore offered = files::offerScore(scores, files::scoreEntry(m_state, date));
    if (offered.place) {
        if (const files::FileResult written = files::writeScores(m_files, offered.table);
            !written.ok()) {
            notice(outcome, fileReport(written));
        }
    }
}

// The table is emptied first, so the caller gets an empty table when a box waits or the read
// fails.
Outcome Game::bestScores(files::BestScores& scores) {
    Outcome outcome;
    scores = {};
    if (waiting()) {
        return outcome;
    }
    if (const files::FileResult read = files::readScores(m_files, scores);
        read.failed != files::FileStep::None) {
        notice(outcome, fileReport(read));
    }
    return shown(std::move(outcome));
}

// The folder is listed again on each call, so the scores window sees files added or removed since
// the greeting.
std::vector<std::string> Game::players() {
    refreshPlayers();
    return m_roster.players;
}

files::PlayerHistory Game::history(const std::string& playerFile) {
    files::PlayerHistory history;
    files::readHistory(m_files, playerFile, history);
    return history;
}

// There is no waiting check. Setting ChangingPlayer to kFalse makes finishLeaving() end the
// program instead of returning to the greeting.
Outcome Game::endWithoutPlayer() {
    Outcome outcome = m_machine.bankruptcyAbandon();
    m_state.ChangingPlayer = engine::kFalse;
    return shown(std::move(outcome));
}

// The loop answers the boxes leave() itself opens: the congratulation, then any file notices, each
// with its declining answer or Ok, until nothing waits.
void Game::leaveUnseen() {
    endWithoutPlayer();
    leave();
    while (waiting()) {
        answer(m_box ? wagering::declined(*m_box) : Answer::Ok);
    }
}

// The wait is cleared before dispatch, so each handler may open a new box, for example a notice or
// a further machine question, and set its own wait.
Outcome Game::answer(Answer answer, const std::string& typed) {
    Outcome outcome;
    const Waiting waited = m_waiting;
    m_waiting = Waiting::None;
    switch (waited) {
    case Waiting::None:
        break;
    case Waiting::Machine:
        outcome = m_machine.answer(answer, typed);
        if (m_machine.waiting()) {
            m_waiting = Waiting::Machine;
        } else if (m_leaving) {
            finishLeaving(outcome);
        }
        break;
    // Once the queue is empty, the end deferred by finishLeaving() or the greeting's checks is
    // released, and the flag is reset for the next queue.
    case Waiting::Notice:
        m_notices.pop_front();
        if (!m_notices.empty()) {
            m_waiting = Waiting::Notice;
            outcome.box = m_notices.front();
        } else {
            outcome.endProgram = m_endAfterNotices;
            m_endAfterNotices = false;
        }
        break;
    case Waiting::NewPlayerName:
        answerNewPlayer(outcome, typed);
        break;
    case Waiting::RemoveQuestion:
        answerRemove(outcome, answer);
        break;
    }
    return shown(std::move(outcome));
}

} // namespace ruftaslot::session
