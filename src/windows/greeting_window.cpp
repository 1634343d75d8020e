// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/greeting_window.h"

#include <filesystem>
#include <initializer_list>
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
            saveDir + "\r\n";
    return text;
}

} // namespace

GreetingWindow::GreetingWindow(Needs needs)
    : m_needs(std::move(needs)), m_form(m_needs.screen),
      m_roster(m_form, m_needs.state, m_needs.dialogs, m_needs.files, m_needs.openMachine) {
    m_form.onLoad = [this] { load(); };
    m_form.Command1->onClick = [this] { accept(); };
    m_form.Command2->onClick = [this] { m_needs.screen.endProgram(); };
    // The greeting is the only window open while it shows: closing it ends the run.
    m_form.onCloseRequest = [this] {
        m_needs.screen.endProgram();
        return true;
    };
}

void GreetingWindow::load() {
    std::error_code error;
    std::filesystem::current_path(m_needs.saveDir, error);
    if (error) {
        // Players saved wherever the program happened to start would be lost to the next
        // run, so the game does not start without its folder.
        m_needs.dialogs.message("The folder that keeps the players, " + m_needs.saveDir +
                                    ", could not be opened (" + error.message() +
                                    ").\r\nThe game ends without reading or writing any player.",
                                "RuftaSlot v1.02", toolkit::Buttons::Ok);
        m_needs.screen.endProgram();
        return;
    }
    if (!holdFolder()) {
        m_needs.screen.endProgram();
        return;
    }
    m_needs.closeMachine();
    if (m_needs.screen.height() > kTallestScreen) {
        m_needs.dialogs.message(kTooTall, "Sorry to inconvenience you!", toolkit::Buttons::Ok);
        m_needs.screen.endProgram();
        return;
    }
    m_form.setWindowState(toolkit::WindowState::Normal);
    m_form.Text1->setText(m_form.Text1->text() + noticeText(m_needs.saveDir));
    // The list was read when the design was applied, before the folder was changed.
    m_form.File1->refresh();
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
        m_needs.dialogs.message("RuftaSlot is already running in the folder " + folder +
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

void GreetingWindow::accept() {
    m_form.Command1->setEnabled(false);
    m_form.Command2->setEnabled(false);
    for (toolkit::Control* control :
         std::initializer_list<toolkit::Control*>{m_form.Command4, m_form.Command5, m_form.Command6,
                                                  m_form.Frame1, m_form.Text2, m_form.File1}) {
        control->setVisible(true);
    }
    // The roster covers the notice, which is then no place for the keyboard.
    m_form.Text1->setTabIndex(-1);
    m_form.File1->requestFocus();
}

} // namespace ruftaslot::windows
