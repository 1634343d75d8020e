// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace ruftaslot::wagering {

// The text of a number in a label or a message: a leading blank when it is not
// negative, a minus sign when it is, and a fraction only when it has one.
std::string numberForm(double value);

// floor(TotalWins / TotalBets * 100) in number form, then "% ". Hit rate with no
// bets shows 0.
std::string hitRateCaption(std::int32_t totalWins, std::int32_t totalBets);

// The leading decimal number of a text, blanks ignored, a fraction kept, no
// exponent; 0 when the text does not begin with a number. Always finite: a number
// of more digits than a double holds reads as the largest double of its sign.
double leadingNumber(const std::string& text);

} // namespace ruftaslot::wagering
