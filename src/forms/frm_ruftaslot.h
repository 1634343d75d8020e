// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

namespace ruftaslot::forms {

// The machine window's place and outer size, in twips.
inline constexpr int kMachineWidth = 9720;
inline constexpr int kMachineHeight = 6900;
inline constexpr int kMachineLeft = -45;
inline constexpr int kMachineTop = -45;

// The machine window as designed: its controls, named as the window designer named
// them, with their places, sizes, colours and captions; its timers and menus.
extern const WindowDesign kFrmRuftaSlot;

} // namespace ruftaslot::forms
