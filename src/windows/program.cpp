// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/program.h"

#include "toolkit/settings.h"

#include <QTimer>

#include <string_view>

namespace ruftaslot::windows {

Program::Program(const Platform& platform)
    : m_platform(platform), m_dialogs(platform.dialogs), m_devices(platform.audio),
      m_game(m_state, platform.draws != nullptr ? *platform.draws : m_ownDraws,
             platform.files != nullptr ? *platform.files : m_disk, m_folderLock),
      m_greeting({.screen = platform.screen,
                  .desktop = platform.desktop,
                  .dialogs = m_dialogs,
                  .end = m_end,
                  .game = m_game,
                  .saveDir = platform.saveDir,
                  .closeMachine =
                      [this] {
                          // Nothing is closed if the machine window was never built.
                          if (m_machine) {
                              m_machine->unload();
                          }
                      },
                  .openMachine = [this] { machine().open(); }}) {
    // Without stored settings the sound starts on. The game and the audio devices are given the
    // same setting so that they agree.
    const bool soundOn = platform.settings == nullptr || platform.settings->soundOn();
    m_game.setSoundOn(soundOn);
    m_devices.setSilent(!soundOn);
    // Unloading the greeting may end the program once no window stays loaded.
    watchUnload(m_greeting);
}

MachineWindow& Program::machine() {
    // Built once, on first use. The payout window is built with it, so pay() can always return
    // one.
    if (!m_machine) {
        m_machine = std::make_unique<MachineWindow>(MachineWindow::Needs{
            .screen = m_platform.screen,
            .desktop = m_platform.desktop,
            .clock = m_platform.clock,
            .dialogs = m_dialogs,
            .pictures = m_platform.pictures,
            .help = m_platform.help,
            .end = m_end,
            .devices = m_devices,
            .game = m_game,
            .closeGreeting = [this] { m_greeting.unload(); },
            .showGreeting = [this] { m_greeting.open(); },
            .openPayout =
                [this] {
                    // The machine window takes no input while the
                    // table stands over it.
                    m_machine->setWindowEnabled(false);
                    pay().open();
                },
            .openScores =
                [this](files::BestScores table) {
                    // The scores get the current player and every listed player by name, with the
                    // player extension taken off. A file named with that extension appended to a
                    // name is given as the name alone.
                    m_machine->setWindowEnabled(false);
                    std::string current = m_state.PlayerFile;
                    const std::string_view extension = files::kPlayerExtension;
                    if (current.ends_with(extension)) {
                        current.resize(current.size() - extension.size());
                    }
                    std::vector<std::string> names;
                    for (std::string file : m_game.players()) {
                        file.resize(file.size() - extension.size());
                        names.push_back(std::move(file));
                    }
                    scores().showScores(std::move(table), std::move(names), current);
                },
            .settings = m_platform.settings});
        watchUnload(*m_machine);
        m_payout = std::make_unique<PayoutWindow>(m_platform.screen, m_platform.desktop,
                                                  m_platform.pictures);
        // Both the payout and the scores windows name the machine window as their owner, even
        // before it exists.
        m_payout->owner = [this] { return m_machine.get(); };
        // However the table closes, the machine window takes input again.
        watchUnload(*m_payout, [this] { m_machine->setWindowEnabled(true); });
    }
    return *m_machine;
}

PayoutWindow& Program::pay() {
    machine();
    return *m_payout;
}

ScoresWindow& Program::scores() {
    if (!m_scores) {
        m_scores = std::make_unique<ScoresWindow>(
            ScoresWindow::Needs{.screen = m_platform.screen,
                                .desktop = m_platform.desktop,
                                .history = [this](const std::string& player) {
                                    // The history is read by file name, so the extension removed
                                    // for display is added back here.
                                    return m_game.history(player + files::kPlayerExtension);
                                }});
        m_scores->owner = [this] { return m_machine.get(); };
        // However the scores close, the machine window takes input again.
        watchUnload(*m_scores, [this] {
            // The guard keeps the re-enable step from running on a machine window that does not
            // exist.
            if (m_machine) {
                m_machine->setWindowEnabled(true);
            }
        });
    }
    return *m_scores;
}

void Program::watchUnload(GameWindow& window, std::function<void()> also) {
    // Each watched window can ask whether the program has already ended.
    window.programEnded = [this] { return m_end.ended(); };
    // The window's own extra step runs first. The end check is then put off, so a window opened by
    // that same handler counts as loaded.
    window.onUnloaded = [this, also = std::move(also)] {
        if (also) {
            also();
        }
        // Checked once the handler that unloaded the window has returned.
        QTimer::singleShot(0, &m_greeting, [this] { checkEnd(); });
    };
}

std::vector<GameWindow*> Program::windows() const {
    // Front to back: the payout table and the scores stand over the machine window.
    std::vector<GameWindow*> all;
    if (m_scores) {
        all.push_back(m_scores.get());
    }
    if (m_payout) {
        all.push_back(m_payout.get());
    }
    if (m_machine) {
        all.push_back(m_machine.get());
    }
    // The const_cast lets the greeting, a member in this const method, stand in a list of
    // non-const windows.
    all.push_back(const_cast<GreetingWindow*>(&m_greeting));
    return all;
}

void Program::start() { m_greeting.open(); }

QWidget* Program::frontWindow() {
    // The first window, front to back, that is both loaded and visible; nullptr when none is.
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

// The program ends only when no window is loaded. For example, after the machine window unloads
// and reopens the greeting, the greeting stays loaded and nothing ends.
void Program::checkEnd() {
    for (const GameWindow* window : windows()) {
        if (window->loaded()) {
            return;
        }
    }
    m_end.endProgram();
}

bool Program::requestEnd() {
    // Returns true when the end has already happened or is carried out here. It returns false
    // while a box stays open after the decline, which leaves everything running.
    m_dialogs.decline();
    if (m_end.ended()) {
        return true;
    }
    if (m_dialogs.boxOpen()) {
        return false;
    }
    if (m_machine) {
        // A bankruptcy display stops where it is, and the machine window closes the way its close
        // box closes it, before the program ends.
        m_machine->closeForEnd();
    }
    m_end.endProgram();
    return true;
}

} // namespace ruftaslot::windows
