// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/roster.h"

#include "engine/outcome.h"
#include "files/player_names.h"
#include "files/records.h"
#include "windows/file_report.h"

namespace ruftaslot::windows {

namespace {

using toolkit::Buttons;

constexpr const char* kNewPlayerTitle = "New player";

// The roster re-reads the folder, which is the current directory.
void refreshRoster(forms::FrmGreeting& greeting) { greeting.File1->setPath("."); }

// A listed player's file name lies in the program's folder only when the name
// carries no path of its own.
bool staysInFolder(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

} // namespace

Roster::Roster(forms::FrmGreeting& form, engine::GameState& state, toolkit::Dialogs& dialogs,
               files::FileSystem& files, std::function<void()> openMachine)
    : m_form(form), m_state(state), m_dialogs(dialogs), m_files(files),
      m_openMachine(std::move(openMachine)) {
    // Only the files Play opens by the name it is given: "carl.RFT", a name longer
    // than 15 bytes or one with trailing blanks would make Play open another file.
    m_form.File1->setFilter(files::playableFileName);
    m_form.File1->onClick = [this] {
        const std::string file = m_form.File1->selectedName();
        m_form.Text2->setText(file.size() > 4 ? file.substr(0, file.size() - 4) : std::string());
    };
    // A double-click chooses the player and presses Play, a shortcut beside the click.
    m_form.File1->onDblClick = [this] { m_form.Command6->userClick(); };
    m_form.Command4->onClick = [this] { addNewPlayer(); };
    m_form.Command5->onClick = [this] { removePlayer(); };
    m_form.Command6->onClick = [this] { play(); };
}

void Roster::addNewPlayer() {
    const std::string typed = m_dialogs.input("Please enter your name", kNewPlayerTitle, "");
    if (typed.empty()) {
        return;
    }
    const std::string name = files::newPlayerName(typed);
    switch (files::checkPlayerName(name)) {
    case files::NameProblem::Empty:
        m_dialogs.message("A name of blanks only cannot be used.", kNewPlayerTitle, Buttons::Ok);
        return;
    case files::NameProblem::Unsafe:
        m_dialogs.message("A name cannot be . or .. and cannot hold control characters or any "
                          "of / \\ : * ? \" < > |",
                          kNewPlayerTitle, Buttons::Ok);
        return;
    case files::NameProblem::None:
        break;
    }
    const std::string file = files::playerFileFor(name); // the file Play opens
    if (m_files.exists(file)) {
        m_dialogs.message("There is already a player called " + name +
                              ".\r\nChoose another name, or pick " + name + " from the list.",
                          kNewPlayerTitle, Buttons::Ok);
        return;
    }
    m_state.PlayerName = engine::fixedText(name);
    m_state.PlayerFile = file;
    if (const auto result = files::writeNewPlayer(m_files, m_state); !result.ok()) {
        reportFileFailure(m_dialogs, result);
    }
    refreshRoster(m_form);
}

void Roster::removePlayer() {
    const std::string name = m_form.Text2->text();
    if (name.empty()) {
        m_dialogs.message("You did not select a player to remove", "Error", Buttons::Ok);
        return;
    }
    if (m_dialogs.message("Are you sure you want to REMOVE (" + name + ")", "Remove Player",
                          Buttons::YesNoDefaultNo) != toolkit::Answer::Yes) {
        return;
    }
    const std::string file = name + files::kPlayerExtension;
    if (!staysInFolder(name) || !m_files.isRegularFile(file)) {
        m_dialogs.message("There is no player file " + file + " in the program's folder.", "Error",
                          Buttons::Ok);
    } else if (const auto result = files::removeFile(m_files, file); !result.ok()) {
        reportFileFailure(m_dialogs, result);
    }
    refreshRoster(m_form);
    m_form.Text2->setText("");
}

void Roster::play() {
    const std::string name = m_form.Text2->text();
    if (name.empty()) {
        m_dialogs.message("You did not select a player", "Error", Buttons::Ok);
        return;
    }
    engine::GameState loaded = m_state;
    loaded.PlayerName = engine::fixedText(name);
    loaded.PlayerFile = files::playerFileFor(name);
    // A record that cannot be read is not played: the exit would write over it.
    // A missing file that cannot be created reads as zeros, and its write at the
    // exit reports the folder's trouble.
    for (auto read : {files::readPlayer, files::readMachine}) {
        if (const auto result = read(m_files, loaded); result.failed == files::FileStep::Read) {
            reportFileFailure(m_dialogs, result);
            return;
        }
    }
    m_state = loaded;
    m_state.Bank = m_state.SavedBank;
    m_state.LoanOwed = m_state.SavedLoan;
    if (m_state.CycleBets == 0) {
        engine::Reelone(m_state);
    }
    m_openMachine();
}

} // namespace ruftaslot::windows
