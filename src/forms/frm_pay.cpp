// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frm_pay.h"

#include "forms/design.h"

#include <iterator>

namespace ruftaslot::forms {

namespace {

using enum toolkit::ControlKind;

constexpr ControlDesign kLayout[] = {
    {.name = "Picture1",
     .kind = PictureBox,
     .left = 135,
     .top = 75,
     .width = 8880,
     .height = 5055,
     .border = true,
     .accessibleName = "Payout table"},
    {.name = "Command1",
     .kind = Button,
     .left = 3930,
     .top = 5295,
     .width = 1365,
     .height = 495,
     .caption = "Done",
     .tabIndex = 0,
     .cancel = true},
};

} // namespace

FrmPay::FrmPay(toolkit::Screen& screen) : Form(screen, "frmPay") {
    createControls(*this, std::begin(kLayout), std::end(kLayout));
    Picture1 = static_cast<toolkit::PictureBox*>(find("Picture1"));
    Command1 = static_cast<toolkit::Button*>(find("Command1"));
    applyDesign();
}

void FrmPay::applyDesign() {
    forms::applyDesign(*this, std::begin(kLayout), std::end(kLayout));
    setCaption("Payout Table");
    setFrame({.fixedBorder = true,
              .minButton = false,
              .maxButton = false,
              .controlBox = false,
              .showInTaskbar = false});
    move(285, 615);
    // The designer keeps the size of the client area.
    resizeClient(9165, 5880);
}

} // namespace ruftaslot::forms
