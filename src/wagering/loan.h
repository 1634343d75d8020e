#pragma once

#include "wagering/wagering.h"

#include <string>

namespace ruftaslot::wagering {

inline constexpr double kLoanCap = 200;

// The amount a typed answer lends: its leading number, cut to 200 however many
// digits it has; 0 (declined) for an answer that is empty, not a number or not
// positive.
double loanAmount(const std::string& answer);

// The loan office: the no-money tune, the question, the terms, and a loan of up
// to 200 coins that the next win pays tax on and later wins repay by half.
void Loan(Desk& desk);

} // namespace ruftaslot::wagering
