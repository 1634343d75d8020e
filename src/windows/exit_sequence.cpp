// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/machine_window.h"

#include "files/records.h"
#include "windows/file_report.h"

namespace ruftaslot::windows {

void MachineWindow::Form_Unload() {
    if (busy()) {
        // The pacing timer of a spin or count-up is stopped before the close is played out.
        stopPacing();
    }
    present(m_machine.closeBegin());
    saveRecords();
    // The program ends only when the window is not closing so that another player can be chosen.
    if (m_needs.state.ChangingPlayer == engine::kFalse) {
        m_needs.screen.endProgram();
    }
}

void MachineWindow::saveRecords() {
    engine::GameState& s = m_needs.state;
    wagering::prepareRecords(s);
    // Set before the writes: a save that fails is still not repeated by saveWithoutWindow. Each
    // failing file is reported on its own, and the other file is still written.
    m_saved = true;
    if (const auto result = files::writePlayer(m_needs.files, s); !result.ok()) {
        reportFileFailure(m_needs.dialogs, result);
    }
    if (const auto result = files::writeMachine(m_needs.files, s); !result.ok()) {
        reportFileFailure(m_needs.dialogs, result);
    }
}

void MachineWindow::saveWithoutWindow() {
    if (!loaded() || m_saved) {
        return;
    }
    const auto settled = [this](wagering::Outcome outcome) {
        // Each box the rules raise is declined in turn until an outcome asks for none.
        while (outcome.box) {
            outcome = m_machine.answer(wagering::declined(*outcome.box));
        }
    };
    // A box the rules wait on is answered first, so its action ends as it would.
    if (m_machine.session().pending != wagering::Pending::None) {
        settled(m_machine.answer(wagering::Answer::No));
    }
    settled(m_machine.bankruptcyAbandon());
    settled(m_machine.closeBegin());
    // Marks the save as done, so a later Form_Unload or end request finds nothing left to save.
    m_saved = true;
    engine::GameState& s = m_needs.state;
    wagering::prepareRecords(s);
    files::writePlayer(m_needs.files, s);
    files::writeMachine(m_needs.files, s);
}

void MachineWindow::closeForEnd() {
    if (!loaded()) {
        return;
    }
    if (m_machine.session().bankruptcyShowing) {
        // The display stops where it is; the player was bankrupt, and is wiped.
        stopPacing();
        present(m_machine.bankruptcyAbandon());
    }
    // Cleared so that Form_Unload ends the program instead of returning to the greeting.
    m_needs.state.ChangingPlayer = engine::kFalse;
    unload();
}

void MachineWindow::menuExit() { present(m_machine.askExit()); }

void MachineWindow::menuNewPlayer() { present(m_machine.askChangePlayer()); }

} // namespace ruftaslot::windows
