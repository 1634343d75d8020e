// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/greeting_window.h"

#include "engine/outcome.h"
#include "files/player_names.h"
#include "files/records.h"
#include "forms/frm_greeting.h"
#include "windows/control_look.h"
#include "windows/file_report.h"

#include <QGroupBox>

#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace ruftaslot::windows {

namespace {

constexpr int kTallestScreen = 7300; // twips: a 640 x 480 screen is 7200
using toolkit::Buttons;

constexpr const char* kNewPlayerTitle = "New player";
constexpr const char* kAlreadyRunning = "RuftaSlot is already running";

constexpr const char* kTooTall =
    "RuftaSlot v1.02 is designed for "
    "640x480 Screen resolution "
    "Please set resolution to the "
    "recommended and run again. Version 2.x will over come this limitation.";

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

// A listed player's file name lies in the program's folder only when the name
// carries no path of its own.
bool staysInFolder(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

} // namespace

GreetingWindow::GreetingWindow(Needs needs)
    : GameWindow(forms::kFrmGreeting, needs.screen, needs.desktop),
      Frame1(controls().get<QGroupBox>("Frame1")), File1(controls().get<PlayerList>("File1")),
      Command4(controls().get<Button>("Command4")), Command5(controls().get<Button>("Command5")),
      Command6(controls().get<Button>("Command6")), Text2(controls().get<QLineEdit>("Text2")),
      Command2(controls().get<Button>("Command2")), Command1(controls().get<Button>("Command1")),
      Text1(controls().get<QPlainTextEdit>("Text1")), Label2(controls().get<Label>("Label2")),
      Label1(controls().get<Label>("Label1")), m_needs(std::move(needs)) {
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (accepts(Command1)) {
            accept();
        }
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (accepts(Command2)) {
            screen().endProgram();
        }
    });
    // Only the files Play opens by the name it is given: "carl.RFT", a name longer
    // than 15 bytes or one with trailing blanks would make Play open another file.
    File1->setFilter(files::playableFileName);
    File1->onClick = [this] {
        if (accepts(File1)) {
            selectPlayer();
        }
    };
    // A double-click chooses the player and presses Play, a shortcut beside the click.
    File1->onDblClick = [this] {
        if (accepts(File1)) {
            selectPlayer();
            Command6->click();
        }
    };
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (accepts(Command4)) {
            addNewPlayer();
        }
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        if (accepts(Command5)) {
            removePlayer();
        }
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        if (accepts(Command6)) {
            play();
        }
    });
}

bool GreetingWindow::Form_QueryUnload() {
    screen().endProgram();
    return true;
}

void GreetingWindow::Form_Load() {
    std::error_code error;
    std::filesystem::current_path(m_needs.saveDir, error);
    if (error) {
        // Players saved wherever the program happened to start would be lost to the next
        // run, so the game does not start without its folder.
        m_needs.dialogs.message("The folder that keeps the players, " +
                                    engine::visibleText(m_needs.saveDir) +
                                    ", could not be opened (" + error.message() +
                                    ").\r\nThe game ends without reading or writing any player.",
                                "RuftaSlot v1.02", Buttons::Ok);
        screen().endProgram();
        return;
    }
    if (!holdFolder()) {
        screen().endProgram();
        return;
    }
    m_needs.closeMachine();
    if (m_needs.screen.height() > kTallestScreen) {
        m_needs.dialogs.message(kTooTall, "Sorry to inconvenience you!", Buttons::Ok);
        screen().endProgram();
        return;
    }
    Text1->setPlainText(Text1->toPlainText() + shownText(noticeText(m_needs.saveDir)));
    setSelectedName("");
    File1->refresh();
}

bool GreetingWindow::holdFolder() {
    if (m_needs.folderLock.held()) {
        return true;
    }
    switch (m_needs.folderLock.acquire(".")) {
    case files::FolderLock::Outcome::Held:
        m_needs.files.removeLeftovers();
        return true;
    case files::FolderLock::Outcome::HeldElsewhere: {
        std::error_code error;
        const std::string folder = std::filesystem::current_path(error).string();
        m_needs.dialogs.message("RuftaSlot is already running in the folder " +
                                    engine::visibleText(folder) +
                                    ".\r\nThis copy ends without touching any file: play on "
                                    "in the one that is running.",
                                kAlreadyRunning, Buttons::Ok);
        return false;
    }
    case files::FolderLock::Outcome::Unavailable:
        // A folder that cannot be locked (no locks on its file system) is still played.
        return true;
    }
    return true;
}

void GreetingWindow::accept() {
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    for (QWidget* control : {static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command5),
                             static_cast<QWidget*>(Command6), static_cast<QWidget*>(Frame1),
                             static_cast<QWidget*>(Text2), static_cast<QWidget*>(File1)}) {
        control->setVisible(true);
    }
    // The roster covers the notice, which is then no place for the keyboard.
    Text1->setFocusPolicy(Qt::NoFocus);
    File1->setFocus(Qt::OtherFocusReason);
}

void GreetingWindow::setSelectedName(std::string name) {
    m_selected = std::move(name);
    // A box the player cannot type into shows a name safely.
    Text2->setText(QString::fromStdString(engine::visibleText(m_selected)));
}

void GreetingWindow::selectPlayer() {
    const std::string file = File1->selectedFile();
    setSelectedName(file.size() > 4 ? file.substr(0, file.size() - 4) : std::string());
}

void GreetingWindow::addNewPlayer() {
    const std::string typed = m_needs.dialogs.input("Please enter your name", kNewPlayerTitle, "");
    if (typed.empty()) {
        return;
    }
    const std::string name = files::newPlayerName(typed);
    switch (files::checkPlayerName(name)) {
    case files::NameProblem::Empty:
        m_needs.dialogs.message("A name of blanks only cannot be used.", kNewPlayerTitle,
                                Buttons::Ok);
        return;
    case files::NameProblem::Unsafe:
        m_needs.dialogs.message(
            "A name cannot be . or .. and cannot hold control characters, marks that "
            "reorder text, or any of / \\ : * ? \" < > |",
            kNewPlayerTitle, Buttons::Ok);
        return;
    case files::NameProblem::None:
        break;
    }
    const std::string file = files::playerFileFor(name); // the file Play opens
    if (m_needs.files.exists(file)) {
        m_needs.dialogs.message("There is already a player called " + name +
                                    ".\r\nChoose another name, or pick " + name + " from the list.",
                                kNewPlayerTitle, Buttons::Ok);
        return;
    }
    m_needs.state.PlayerName = engine::fixedText(name);
    m_needs.state.PlayerFile = file;
    if (const auto result = files::writeNewPlayer(m_needs.files, m_needs.state); !result.ok()) {
        reportFileFailure(m_needs.dialogs, result);
    }
    File1->refresh();
}

void GreetingWindow::removePlayer() {
    const std::string name = selectedName();
    if (name.empty()) {
        m_needs.dialogs.message("You did not select a player to remove", "Error", Buttons::Ok);
        return;
    }
    if (m_needs.dialogs.message("Are you sure you want to REMOVE (" + engine::visibleText(name) +
                                    ")",
                                "Remove Player", Buttons::YesNoDefaultNo) != toolkit::Answer::Yes) {
        return;
    }
    const std::string file = name + files::kPlayerExtension;
    if (!staysInFolder(name) || !m_needs.files.isRegularFile(file)) {
        m_needs.dialogs.message("There is no player file " + engine::visibleText(file) +
                                    " in the program's folder.",
                                "Error", Buttons::Ok);
    } else if (const auto result = files::removeFile(m_needs.files, file); !result.ok()) {
        reportFileFailure(m_needs.dialogs, result);
    }
    File1->refresh();
    setSelectedName("");
}

void GreetingWindow::play() {
    const std::string name = selectedName();
    if (name.empty()) {
        m_needs.dialogs.message("You did not select a player", "Error", Buttons::Ok);
        return;
    }
    engine::GameState loaded = m_needs.state;
    loaded.PlayerName = engine::fixedText(name);
    loaded.PlayerFile = files::playerFileFor(name);
    // A record that cannot be read is not played: the exit would write over it.
    // A missing file that cannot be created reads as zeros, and its write at the
    // exit reports the folder's trouble.
    for (auto read : {files::readPlayer, files::readMachine}) {
        if (const auto result = read(m_needs.files, loaded);
            result.failed == files::FileStep::Read) {
            reportFileFailure(m_needs.dialogs, result);
            return;
        }
    }
    m_needs.state = loaded;
    m_needs.state.Bank = m_needs.state.SavedBank;
    m_needs.state.LoanOwed = m_needs.state.SavedLoan;
    if (m_needs.state.CycleBets == 0) {
        engine::Reelone(m_needs.state);
    }
    m_needs.openMachine();
}

} // namespace ruftaslot::windows
