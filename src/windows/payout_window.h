// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/frm_pay.h"
#include "forms/frm_ruftaslot.h"
#include "toolkit/help.h"
#include "toolkit/picture.h"
#include "toolkit/screen.h"

namespace ruftaslot::windows {

// The payout table window and help. Owns FrmPay and the help interface. The mouse
// over the machine window's small table opens the full one and disables the machine
// window until the table closes, however it closes; the Help menu opens the help.
class PayoutWindow {
public:
    PayoutWindow(toolkit::Screen& screen, toolkit::Pictures& pictures, toolkit::HelpViewer& help,
                 forms::FrmRuftaSlot& machine);
    PayoutWindow(const PayoutWindow&) = delete;
    PayoutWindow& operator=(const PayoutWindow&) = delete;

    forms::FrmPay& form() { return m_form; }

private:
    forms::FrmPay m_form;
    forms::FrmRuftaSlot& m_machine;
    toolkit::Pictures& m_pictures;
    toolkit::HelpDialog m_commonDialog1;
};

} // namespace ruftaslot::windows
