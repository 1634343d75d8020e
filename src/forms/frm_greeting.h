// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

namespace ruftaslot::forms {

// The greeting window with the player roster in Frame1, as designed.
extern const WindowDesign kFrmGreeting;

} // namespace ruftaslot::forms
