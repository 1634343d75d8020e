// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

#include <span>
#include <string_view>

namespace ruftaslot::forms {

// A widget that the scores window makes itself, being of no designed kind (a table, a
// list box, the chart): its place and size in twips on the client area, what a screen
// reader calls it and its place in the window's one Tab order.
struct ViewDesign {
    std::string_view name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view accessibleName;
    int tabIndex = -1;
};

// The scores window as designed: the ten best scores, and a chosen player's bank over
// their sessions as a chart and as a table.
extern const WindowDesign kFrmScores;
extern const std::span<const ViewDesign> kFrmScoresViews;

} // namespace ruftaslot::forms
