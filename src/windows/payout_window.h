// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/picture.h"
#include "windows/button.h"
#include "windows/game_window.h"
#include "windows/painted.h"

class QTableWidget;

namespace ruftaslot::windows {

// The payout table window: the full table at its own size, and a table a screen reader
// reads row by row over it. Done, or any other close, unloads it.
class PayoutWindow : public GameWindow {
public:
    PayoutWindow(toolkit::Screen& screen, QRect desktop, toolkit::Pictures& pictures);

    Painted* const Picture1;
    Button* const Command1; // Done
    // Every pay of every symbol, and reel 4's Wild and Double, as a table for a screen
    // reader: laid over the picture, wholly transparent, taking the focus.
    QTableWidget* const table;

protected:
    void Form_Load() override;

private:
    toolkit::Pictures& m_pictures;
};

} // namespace ruftaslot::windows
