// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/design.h"

namespace ruftaslot::forms {

// The payout table window, as designed.
extern const WindowDesign kFrmPay;

} // namespace ruftaslot::forms
