/*
 * Builds the whole game from what the platform supplies and starts it. The constructor binds each
 * window, both sound devices, the lamps and the help dialog to the platform's services, then
 * attaches every handler in a fixed order. start() only shows the greeting window.
 */
#include "windows/game.h"

namespace ruftaslot::windows {

Game::Game(const Platform& platform)
    : m_platform(platform), m_dialogs(platform.dialogs), m_greeting(platform.screen),
      m_machine(platform.screen), m_pay(platform.screen), m_devices(platform.audio),
      m_lamps(m_state, m_machine, platform.pictures), m_commonDialog1(platform.help) {
    // Without a file system from the platform, m_files keeps pointing at the real disk.
    if (platform.files != nullptr) {
        m_files = platform.files;
    }
    attachGreeting();
    attachRoster();
    attachMachineWindow();
    attachExitSequence();
    attachPayoutAndHelp();
    wirePlay();
}

void Game::start() { m_greeting.show(); }

} // namespace ruftaslot::windows
