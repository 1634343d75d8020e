#include "windows/game.h"

#include <filesystem>
#include <system_error>

namespace ruftaslot::windows {

namespace {

constexpr int kTallestScreen = 7300; // twips: a 640 x 480 screen is 7200
constexpr const char* kAlreadyRunning = "RuftaSlot is already running";

constexpr const char* kTooTall =
    "RuftaSlot v1.02 is designed for "
    "640x480 Screen resolution "
    "Please set resolution to the "
    "recommended and run again. Version 2.x will over come this limitation.";

std::string noticeText(const std::string& programDir) {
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
            programDir + "\r\n";
    return text;
}

} // namespace

void Game::attachGreeting() {
    m_greeting.onLoad = [this] { greetingLoad(); };
    m_greeting.Command1->onClick = [this] { greetingAccept(); };
    m_greeting.Command2->onClick = [this] { m_platform.screen.endProgram(); };
    // The greeting is the only window open while it shows: closing it ends the run.
    m_greeting.onCloseRequest = [this] {
        m_platform.screen.endProgram();
        return true;
    };
}

void Game::greetingLoad() {
    std::error_code error;
    std::filesystem::current_path(m_platform.programDir, error);
    if (error) {
        // Players saved wherever the program happened to start would be lost to the next
        // run, so the game does not start without its folder.
        m_dialogs.message("The folder that keeps the players, " + m_platform.programDir +
                              ", could not be opened (" + error.message() +
                              ").\r\nThe game ends without reading or writing any player.",
                          "RuftaSlot v1.02", toolkit::Buttons::Ok);
        m_platform.screen.endProgram();
        return;
    }
    if (!holdFolder()) {
        m_platform.screen.endProgram();
        return;
    }
    m_machine.unload();
    if (m_platform.screen.height() > kTallestScreen) {
        m_dialogs.message(kTooTall, "Sorry to inconvenience you!", toolkit::Buttons::Ok);
        m_platform.screen.endProgram();
        return;
    }
    m_greeting.setWindowState(toolkit::WindowState::Normal);
    m_greeting.Text1->setText(m_greeting.Text1->text() + noticeText(m_platform.programDir));
    // The list was read when the design was applied, before the folder was changed.
    m_greeting.File1->refresh();
}

bool Game::holdFolder() {
    if (m_folderLock.held()) {
        return true;
    }
    switch (m_folderLock.acquire(".")) {
    case files::FolderLock::Outcome::Held:
        m_files->removeLeftovers();
        return true;
    case files::FolderLock::Outcome::HeldElsewhere: {
        std::error_code error;
        const std::string folder = std::filesystem::current_path(error).string();
        m_dialogs.message("RuftaSlot is already running in the folder " + folder +
                              ".\r\nThis copy ends without touching any file: play on "
                              "in the one that is running.",
                          kAlreadyRunning, toolkit::Buttons::Ok);
        return false;
    }
    case files::FolderLock::Outcome::Unavailable:
        // A folder that cannot be locked (no locks on its file system) is still played.
        return true;
    }
    return true;
}

void Game::greetingAccept() {
    m_greeting.Command1->setEnabled(false);
    m_greeting.Command2->setEnabled(false);
    for (toolkit::Control* control : std::initializer_list<toolkit::Control*>{
             m_greeting.Command4, m_greeting.Command5, m_greeting.Command6, m_greeting.Frame1,
             m_greeting.Text2, m_greeting.File1}) {
        control->setVisible(true);
    }
}

} // namespace ruftaslot::windows
