#pragma once

#include "forms/frm_pay.h"
#include "forms/frm_ruftaslot.h"
#include "toolkit/help.h"
#include "toolkit/picture.h"
#include "toolkit/screen.h"

namespace ruftaslot::windows {

// The payout table window and help. Owns FrmPay and the machine window's help
// interface (CommonDialog1). The mouse passing over the small payout table on the
// machine window disables that window and opens the table at full size; however
// the table closes, the machine window takes input again. The machine window's
// Help menu opens the help file at its About topic or at its contents.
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
