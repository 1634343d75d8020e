// SPDX-License-Identifier: GPL-3.0-or-later
// The greeting and its roster: the save folder entered and held, the notice, and
// Add New Player, Remove Player and Play on the folder's player files.
#include "session/game.h"

#include "engine/outcome.h"
#include "files/player_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ruftaslot::session {

namespace {

using wagering::Buttons;

constexpr const char* kNewPlayerTitle = "New player";

constexpr const char* kTooTall =
    "RuftaSlot v1.02 is designed for "
    "640x480 Screen resolution "
    "Please set resolution to the "
    "recommended and run again. Version 2.x will over come this limitation.";

// The first line, each listed line and the closing folder line are each ended with CR LF. The
// folder name goes through engine::visibleText before it is shown.
std::string noticeText(const std::string& saveDir) {
    std::string text = "RuftaSlot v1.02\r\n";
    const char* const lines[] = {
        "A four-reel slot machine with three pay lines and ten symbols to match.",
        "Press Accept, add yourself with Add New Player or pick your name from the list, "
        "then press Play.",
        "A new player starts with an empty bank: the loan office lends up to 200 coins at a "
        "time, keeps the whole first win after a loan as fee and tax, and takes half of every "
        "later coin won until the loan is repaid.",
    };
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    text += "Players are kept in .rft files and the machine in Reel.rfm, in the save folder "
            "(copy it to back them up): " +
            engine::visibleText(saveDir) + "\r\n";
    return text;
}

// std::tolower is defined only for values an unsigned char can hold (or EOF), so a byte of 0x80 or
// above is cast to unsigned char first instead of being passed as a negative char.
char lowerCase(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

} // namespace

// This sets the process's current directory to the save folder, so every later relative file name,
// the lock's "." included, resolves inside it. The roster is reset before any check.
Outcome Game::enterFolder(const std::string& saveDir) {
    Outcome outcome;
    if (waiting()) {
        return outcome;
    }
    m_saveDir = saveDir;
    m_roster = RosterView{};
    std::error_code error;
    // The error_code overload reports failure in `error` instead of throwing.
    std::filesystem::current_path(saveDir, error);
    if (error) {
        // Players saved wherever the program happened to start would be lost to the next
        // run, so the game does not start without its folder.
        notice(outcome,
               {.text = "The folder that keeps the players, " + engine::visibleText(saveDir) +
                        ", could not be opened (" + error.message() +
                        ").\r\nThe game ends without reading or writing any player.",
                .title = "RuftaSlot v1.02"});
        m_endAfterNotices = true;
        return shown(std::move(outcome));
    }
    // When this program already holds the lock, nothing is acquired again and no leftovers are
    // removed a second time.
    if (m_lock.held()) {
        return shown(std::move(outcome));
    }
    switch (m_lock.acquire(".")) {
    case files::FolderLock::Outcome::Held:
        // Leftovers are removed only once this program holds the folder, so a second copy never
        // touches another copy's files.
        m_files.removeLeftovers();
        break;
    case files::FolderLock::Outcome::HeldElsewhere: {
        const std::string folder = std::filesystem::current_path(error).string();
        notice(outcome, {.text = "RuftaSlot is already running in the folder " +
                                 engine::visibleText(folder) +
                                 ".\r\nThis copy ends without touching any file: play on "
                                 "in the one that is running.",
                         .title = "RuftaSlot is already running"});
        m_endAfterNotices = true;
        break;
    }
    case files::FolderLock::Outcome::Unavailable:
        // A folder that cannot be locked (no locks on its file system) is still played.
        break;
    }
    return shown(std::move(outcome));
}

// The screen check comes before the roster is built. A 640 x 480 screen is 7200 twips high and
// passes; any height above 7300 ends the program after the notice.
Outcome Game::greet(int screenTwipsHigh) {
    Outcome outcome;
    if (waiting()) {
        return outcome;
    }
    if (screenTwipsHigh > kTallestScreen) {
        notice(outcome, {.text = kTooTall, .title = "Sorry to inconvenience you!"});
        m_endAfterNotices = true;
        return shown(std::move(outcome));
    }
    // A fresh RosterView also clears accepted and chosen, so each greeting starts with the notice
    // unaccepted and no player picked.
    m_roster = RosterView{.notice = noticeText(m_saveDir)};
    refreshPlayers();
    return shown(std::move(outcome));
}

Outcome Game::accept() {
    if (!waiting()) {
        m_roster.accepted = true;
    }
    return shown({});
}

// Exit ends the program only when no box waits.
Outcome Game::quit() {
    Outcome outcome;
    outcome.endProgram = !waiting();
    return shown(std::move(outcome));
}

// The roster is rebuilt from the folder's listing. The sort compares lowercased bytes, so "bob"
// sorts before "Carl", while a plain byte comparison would put 'C' (0x43) before 'b' (0x62).
void Game::refreshPlayers() {
    // Only the files Play opens by the name it is given: "carl.RFT", a name longer
    // than 15 bytes or one with trailing blanks would make Play open another file.
    std::vector<std::string> players;
    for (std::string& file : m_files.list()) {
        if (files::playableFileName(file)) {
            players.push_back(std::move(file));
        }
    }
    std::sort(players.begin(), players.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return lowerCase(x) < lowerCase(y); });
    });
    m_roster.players = std::move(players);
}

// The extension is cut by its length alone. A name no longer than the extension is ignored, and
// the previous choice stays.
Outcome Game::choose(const std::string& playerFile) {
    const std::string_view extension = files::kPlayerExtension;
    if (!waiting() && playerFile.size() > extension.size()) {
        m_roster.chosen = playerFile.substr(0, playerFile.size() - extension.size());
    }
    return shown({});
}

// The input box's typed reply comes back through answer() to answerNewPlayer().
Outcome Game::addNewPlayer() {
    Outcome outcome;
    if (!waiting()) {
        m_waiting = Waiting::NewPlayerName;
        outcome.box =
            Box{.input = true, .text = "Please enter your name", .title = kNewPlayerTitle};
    }
    return shown(std::move(outcome));
}

// Empty typed text adds no player and shows no notice. Otherwise the name is checked, then the
// file's existence, and each problem is one notice. The roster is refreshed even when the write
// fails.
void Game::answerNewPlayer(Outcome& outcome, const std::string& typed) {
    if (typed.empty()) {
        return;
    }
    const std::string name = files::newPlayerName(typed);
    switch (files::checkPlayerName(name)) {
    case files::NameProblem::Empty:
        notice(outcome,
               {.text = "A name of blanks only cannot be used.", .title = kNewPlayerTitle});
        return;
    case files::NameProblem::Unsafe:
        notice(outcome, {.text = "A name cannot be . or .. and cannot hold control characters, "
                                 "marks that reorder text, or any of / \\ : * ? \" < > |",
                         .title = kNewPlayerTitle});
        return;
    case files::NameProblem::None:
        break;
    }
    const std::string file = files::playerFileFor(name); // the file Play opens
    if (m_files.exists(file)) {
        notice(outcome, {.text = "There is already a player called " + name +
                                 ".\r\nChoose another name, or pick " + name + " from the list.",
                         .title = kNewPlayerTitle});
        return;
    }
    // The new player becomes the current player in m_state before the write, whether or not the
    // write succeeds.
    m_state.PlayerName = engine::fixedText(name);
    m_state.PlayerFile = file;
    if (const files::FileResult result = files::writeNewPlayer(m_files, m_state); !result.ok()) {
        notice(outcome, fileReport(result));
    }
    refreshPlayers();
}

// The question defaults to No, so a bare Enter keeps the player.
Outcome Game::removePlayer() {
    Outcome outcome;
    if (waiting()) {
        return outcome;
    }
    if (m_roster.chosen.empty()) {
        notice(outcome, {.text = "You did not select a player to remove", .title = "Error"});
    } else {
        m_waiting = Waiting::RemoveQuestion;
        outcome.box = Box{.text = "Are you sure you want to REMOVE (" +
                                  engine::visibleText(m_roster.chosen) + ")",
                          .title = "Remove Player",
                          .buttons = Buttons::YesNoDefaultNo};
    }
    return shown(std::move(outcome));
}

// Any answer but Yes leaves the file alone. The history is removed only after the player file
// itself was removed. Every Yes refreshes the roster and clears the choice, whatever failed.
void Game::answerRemove(Outcome& outcome, Answer answer) {
    if (answer != Answer::Yes) {
        return;
    }
    // The name as listed, untrimmed; the file may have gone or become a link since.
    const std::string file = m_roster.chosen + files::kPlayerExtension;
    if (!m_files.isRegularFile(file)) {
        notice(outcome, {.text = "There is no player file " + engine::visibleText(file) +
                                 " in the program's folder.",
                         .title = "Error"});
    } else if (const files::FileResult result = files::removeFile(m_files, file); !result.ok()) {
        notice(outcome, fileReport(result));
    } else if (const files::FileResult history = files::removeHistory(m_files, file);
               !history.ok()) {
        // The player's sessions go with the player.
        notice(outcome, fileReport(history));
    }
    refreshPlayers();
    m_roster.chosen.clear();
}

// Both records are read into a copy, so a read that fails leaves m_state exactly as it was.
Outcome Game::play() {
    Outcome outcome;
    if (waiting()) {
        return outcome;
    }
    if (m_roster.chosen.empty()) {
        notice(outcome, {.text = "You did not select a player", .title = "Error"});
        return shown(std::move(outcome));
    }
    engine::GameState loaded = m_state;
    loaded.PlayerName = engine::fixedText(m_roster.chosen);
    loaded.PlayerFile = files::playerFileFor(m_roster.chosen);
    // A record that cannot be read is not played: the exit would write over it. A
    // missing file that cannot be created reads as zeros, and its write at the exit
    // reports the folder's trouble.
    for (auto read : {files::readPlayer, files::readMachine}) {
        // Only a failure at the Read step stops Play. Other failed steps fall through to play on
        // the values the record leaves in `loaded`.
        if (const files::FileResult result = read(m_files, loaded);
            result.failed == files::FileStep::Read) {
            notice(outcome, fileReport(result));
            return shown(std::move(outcome));
        }
    }
    // The bank and the loan in play start from the saved values of the record just read.
    m_state = loaded;
    m_state.Bank = m_state.SavedBank;
    m_state.LoanOwed = m_state.SavedLoan;
    if (m_state.CycleBets == 0) {
        engine::Reelone(m_state);
    }
    // The window opens the machine. Its load then reseeds the draws and records the bets through
    // loadMachine().
    outcome.openMachine = true;
    return shown(std::move(outcome));
}

} // namespace ruftaslot::session
