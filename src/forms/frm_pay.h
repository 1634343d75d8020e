// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace ruftaslot::forms {

// The payout table window, as designed. No handlers.
class FrmPay : public toolkit::Form {
public:
    explicit FrmPay(toolkit::Screen& screen);

    toolkit::PictureBox* Picture1 = nullptr;
    toolkit::Button* Command1 = nullptr; // Done

protected:
    void applyDesign() override;
};

} // namespace ruftaslot::forms
