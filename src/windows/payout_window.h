// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/help.h"
#include "toolkit/picture.h"
#include "windows/button.h"
#include "windows/game_window.h"
#include "windows/painted.h"

class QTableWidget;

namespace ruftaslot::windows {

class MachineWindow;

// The payout table window, and help. The mouse over the machine window's small
// table (or Enter or Space on it) opens the full one and disables the machine window
// until the table closes, however it closes; the Help menu opens the help.
class PayoutWindow : public GameWindow {
public:
    PayoutWindow(toolkit::Screen& screen, QRect desktop, toolkit::Pictures& pictures,
                 toolkit::HelpViewer& help, MachineWindow& machine);

    Painted* const Picture1;
    Button* const Command1; // Done
    // The table the picture shows, as a table for a screen reader: symbol, three of a
    // kind, four of a kind. Laid over the picture and wholly transparent.
    QTableWidget* const table;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void openTable();

    MachineWindow& m_machine;
    toolkit::Pictures& m_pictures;
    toolkit::HelpDialog m_commonDialog1;
};

} // namespace ruftaslot::windows
