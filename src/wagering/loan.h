// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ruftaslot::wagering {

inline constexpr double kLoanCap = 200;

// The amount a typed answer lends: its leading number, cut to 200 however many
// digits it has; 0 (declined) for an answer that is empty, not a number or not
// positive.
double loanAmount(const std::string& answer);

} // namespace ruftaslot::wagering
