// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frm_pay.h"

namespace ruftaslot::forms {

namespace {

using enum Kind;

// A bordered picture box for the payout table, and a Done button that takes first focus and is
// also pressed by Esc.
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

// The outer size is built from the client area: 9165 + 2 × 45 = 9255 wide, and 5880 + 2 × 45 + 270
// = 6240 high. The window has no menus, so no menu bar height is added, which keeps clientWidth
// and clientHeight at 9165 by 5880.
const WindowDesign kFrmPay = {
    .name = "frmPay",
    .caption = "Payout Table",
    .left = 285,
    .top = 615,
    // The designer keeps the client area: 9165 x 5880.
    .width = 9165 + 2 * WindowDesign::kBorderTwips,
    .height = 5880 + 2 * WindowDesign::kBorderTwips + WindowDesign::kCaptionTwips,
    .controlBox = false,
    .showInTaskbar = false,
    .controls = kLayout,
};

} // namespace ruftaslot::forms
