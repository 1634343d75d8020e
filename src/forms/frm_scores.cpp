// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/frm_scores.h"

namespace ruftaslot::forms {

namespace {

using enum Kind;

// The client area: 9450 x 6300, so the window stays inside the machine window's.
constexpr int kClientWidth = 9450;
constexpr int kClientHeight = 6300;

constexpr ControlDesign kLayout[] = {
    {.name = "Label2",
     .left = 870,
     .top = 1350,
     .width = 3000,
     .height = 300,
     .caption = "No scores yet",
     .back = 0xFFFFFF,
     .alignment = Alignment::Centre,
     .visible = false},
    {.name = "Label1",
     .left = 4770,
     .top = 120,
     .width = 1800,
     .height = 240,
     .caption = "Players",
     .transparent = true},
    {.name = "Command1",
     .kind = Button,
     .left = 8130,
     .top = 5730,
     .width = 1200,
     .height = 450,
     .caption = "&Close",
     .tabIndex = 4,
     .cancel = true},
};

// The scores on the left, above the chosen player's sessions; the players and the
// chart of the chosen one's bank on the right.
constexpr ViewDesign kViews[] = {
    {.name = "Grid1",
     .left = 120,
     .top = 120,
     .width = 4500,
     .height = 2640,
     .accessibleName = "Best scores",
     .tabIndex = 0},
    {.name = "List1",
     .left = 4770,
     .top = 390,
     .width = 4560,
     .height = 1440,
     .accessibleName = "Players",
     .tabIndex = 1},
    {.name = "Chart1", .left = 4770, .top = 1950, .width = 4560, .height = 3660, .tabIndex = 2},
    {.name = "Grid2", .left = 120, .top = 2820, .width = 4500, .height = 3360, .tabIndex = 3},
};

} // namespace

const WindowDesign kFrmScores = {
    .name = "frmScores",
    .caption = "Best Scores",
    // Centred on the machine window.
    .left = 45,
    .top = 75,
    .width = kClientWidth + 2 * WindowDesign::kBorderTwips,
    .height = kClientHeight + 2 * WindowDesign::kBorderTwips + WindowDesign::kCaptionTwips,
    .back = kDefaultBack,
    .showInTaskbar = false,
    .controls = kLayout,
};

const std::span<const ViewDesign> kFrmScoresViews = kViews;

} // namespace ruftaslot::forms
