// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/program.h"

#include "toolkit/screen.h"

#include <QTimer>

namespace ruftaslot::windows {

Program::Program(const Platform& platform)
    : m_platform(platform), m_screen(platform.screen), m_dialogs(platform.dialogs),
      m_devices(platform.audio), m_files(platform.files != nullptr ? *platform.files : m_disk),
      m_greeting({.screen = platform.screen,
                  .desktop = platform.desktop,
                  .dialogs = m_dialogs,
                  .state = m_state,
                  .files = m_files,
                  .folderLock = m_folderLock,
                  .saveDir = platform.saveDir,
                  .closeMachine =
                      [this] {
                          if (m_machine) {
                              m_machine->unload();
                          }
                      },
                  .openMachine = [this] { machine().open(); }}) {
    watchUnload(m_greeting);
}

MachineWindow& Program::machine() {
    if (!m_machine) {
        m_machine = std::make_unique<MachineWindow>(
            MachineWindow::Needs{.screen = m_platform.screen,
                                 .desktop = m_platform.desktop,
                                 .clock = m_platform.clock,
                                 .dialogs = m_dialogs,
                                 .pictures = m_platform.pictures,
                                 .state = m_state,
                                 .devices = m_devices,
                                 .draws = m_draws,
                                 .files = m_files,
                                 .closeGreeting = [this] { m_greeting.unload(); },
                                 .showGreeting = [this] { m_greeting.open(); }});
        watchUnload(*m_machine);
        m_payout = std::make_unique<PayoutWindow>(m_platform.screen, m_platform.desktop,
                                                  m_platform.pictures, m_platform.help, *m_machine);
        watchUnload(*m_payout);
    }
    return *m_machine;
}

PayoutWindow& Program::pay() {
    machine();
    return *m_payout;
}

void Program::watchUnload(GameWindow& window) {
    // Checked once the handler that unloaded the window has returned.
    window.onUnloaded = [this] { QTimer::singleShot(0, &m_greeting, [this] { checkEnd(); }); };
}

std::vector<GameWindow*> Program::windows() const {
    // Front to back: the payout table stands over the machine window.
    std::vector<GameWindow*> all;
    if (m_payout) {
        all.push_back(m_payout.get());
    }
    if (m_machine) {
        all.push_back(m_machine.get());
    }
    all.push_back(const_cast<GreetingWindow*>(&m_greeting));
    return all;
}

void Program::start() { m_greeting.open(); }

QWidget* Program::frontWindow() {
    for (GameWindow* window : windows()) {
        if (window->loaded() && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

void Program::hideWindows() {
    for (GameWindow* window : windows()) {
        window->hide();
    }
}

void Program::checkEnd() {
    for (const GameWindow* window : windows()) {
        if (window->loaded()) {
            return;
        }
    }
    m_screen.endProgram();
}

bool Program::requestEnd() {
    m_dialogs.decline();
    if (m_screen.ended()) {
        return true;
    }
    if (m_dialogs.boxOpen()) {
        return false;
    }
    if (m_machine) {
        m_machine->closeForEnd();
    }
    m_screen.endProgram();
    return true;
}

} // namespace ruftaslot::windows
