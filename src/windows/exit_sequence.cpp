#include "windows/machine_window.h"

#include "files/records.h"
#include "windows/file_report.h"

namespace ruftaslot::windows {

namespace {

using toolkit::Answer;
using toolkit::Buttons;

} // namespace

void MachineWindow::exitSequence() {
    if (busy()) {
        stopPacing();
    }
    show(m_machine.closeBegin());
    engine::GameState& s = m_needs.state;
    wagering::prepareRecords(s);
    if (const auto result = files::writePlayer(m_needs.files, s); !result.ok()) {
        reportFileFailure(m_needs.dialogs, result);
    }
    if (const auto result = files::writeMachine(m_needs.files, s); !result.ok()) {
        reportFileFailure(m_needs.dialogs, result);
    }
    if (s.ChangingPlayer == engine::kFalse) {
        m_needs.screen.endProgram();
    }
}

void MachineWindow::closeForEnd() {
    if (!m_form.loaded()) {
        return;
    }
    if (m_machine.session().bankruptcyShowing) {
        // The display stops where it is; the player was bankrupt, and is wiped.
        stopPacing();
        show(m_machine.bankruptcyAbandon());
    }
    m_needs.state.ChangingPlayer = engine::kFalse;
    m_form.unload();
}

void MachineWindow::menuExit() {
    if (m_needs.dialogs.message("Are you sure you wish to exit the game?", "Call it a day!",
                                Buttons::YesNo) != Answer::No) {
        m_form.unload();
    }
}

void MachineWindow::menuNewPlayer() {
    if (m_needs.dialogs.message("Are you sure you wish to CHANGE PLAYERS?", "Player change!",
                                Buttons::YesNo) != Answer::No) {
        m_needs.state.ChangingPlayer = engine::kTrue;
        m_needs.showGreeting();
    }
}

} // namespace ruftaslot::windows
