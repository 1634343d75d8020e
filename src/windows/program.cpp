// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/program.h"

#include "toolkit/screen.h"

namespace ruftaslot::windows {

Program::Program(const Platform& platform)
    : m_screen(platform.screen), m_dialogs(platform.dialogs), m_devices(platform.audio),
      m_files(platform.files != nullptr ? *platform.files : m_disk),
      m_greeting({.screen = platform.screen,
                  .dialogs = m_dialogs,
                  .state = m_state,
                  .files = m_files,
                  .folderLock = m_folderLock,
                  .saveDir = platform.saveDir,
                  .closeMachine = [this] { m_machine.form().unload(); },
                  .openMachine = [this] { m_machine.form().show(); }}),
      m_machine({.screen = platform.screen,
                 .clock = platform.clock,
                 .dialogs = m_dialogs,
                 .pictures = platform.pictures,
                 .state = m_state,
                 .devices = m_devices,
                 .draws = m_draws,
                 .files = m_files,
                 .closeGreeting = [this] { m_greeting.form().unload(); },
                 .showGreeting = [this] { m_greeting.form().show(); }}),
      m_payout(platform.screen, platform.pictures, platform.help, m_machine.form()) {}

void Program::start() { m_greeting.form().show(); }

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
