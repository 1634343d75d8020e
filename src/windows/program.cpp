// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/program.h"

#include "toolkit/screen.h"

#include <QTimer>

namespace ruftaslot::windows {

Program::Program(const Platform& platform)
    : m_screen(platform.screen), m_dialogs(platform.dialogs), m_devices(platform.audio),
      m_files(platform.files != nullptr ? *platform.files : m_disk),
      m_greeting({.screen = platform.screen,
                  .desktop = platform.desktop,
                  .dialogs = m_dialogs,
                  .state = m_state,
                  .files = m_files,
                  .folderLock = m_folderLock,
                  .saveDir = platform.saveDir,
                  .closeMachine = [this] { m_machine.unload(); },
                  .openMachine = [this] { m_machine.open(); }}),
      m_machine({.screen = platform.screen,
                 .desktop = platform.desktop,
                 .clock = platform.clock,
                 .dialogs = m_dialogs,
                 .pictures = platform.pictures,
                 .state = m_state,
                 .devices = m_devices,
                 .draws = m_draws,
                 .files = m_files,
                 .closeGreeting = [this] { m_greeting.unload(); },
                 .showGreeting = [this] { m_greeting.open(); }}),
      m_payout(platform.screen, platform.desktop, platform.pictures, platform.help, m_machine) {
    for (GameWindow* window : {static_cast<GameWindow*>(&m_greeting),
                               static_cast<GameWindow*>(&m_machine),
                               static_cast<GameWindow*>(&m_payout)}) {
        // Checked once the handler that unloaded the window has returned.
        window->onUnloaded = [this] { QTimer::singleShot(0, &m_machine, [this] { checkEnd(); }); };
    }
}

void Program::start() { m_greeting.open(); }

QWidget* Program::frontWindow() {
    for (GameWindow* window : {static_cast<GameWindow*>(&m_payout),
                               static_cast<GameWindow*>(&m_machine),
                               static_cast<GameWindow*>(&m_greeting)}) {
        if (window->loaded() && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

void Program::hideWindows() {
    m_payout.hide();
    m_machine.hide();
    m_greeting.hide();
}

void Program::checkEnd() {
    if (!m_screen.ended() && !m_greeting.loaded() && !m_machine.loaded() && !m_payout.loaded()) {
        m_screen.endProgram();
    }
}

bool Program::requestEnd() {
    m_dialogs.decline();
    if (m_screen.ended()) {
        return true;
    }
    if (m_dialogs.boxOpen()) {
        return false;
    }
    m_machine.closeForEnd();
    m_screen.endProgram();
    return true;
}

} // namespace ruftaslot::windows
