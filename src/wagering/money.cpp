// SPDX-License-Identifier: GPL-3.0-or-later
#include "wagering/money.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ruftaslot::wagering {

std::string numberForm(double value) {
    if (std::isnan(value)) {
        return " 0";
    }
    if (value == 0) {
        value = 0; // no "-0"
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", std::fabs(value));
    return (value < 0 ? "-" : " ") + std::string(text);
}

std::string hitRateCaption(std::int32_t totalWins, std::int32_t totalBets) {
    if (totalBets == 0) {
        return numberForm(0) + "% ";
    }
    const double rate = std::floor(static_cast<double>(totalWins) / totalBets * 100);
    return numberForm(rate) + "% ";
}

double leadingNumber(const std::string& text) {
    // Blanks are ignored wherever they stand, as in "1 000".
    std::string compact;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            compact += c;
        }
    }
    // Sign, digits, one point, digits: "1e2" reads as 1, and "inf", "nan" and hex
    // are not numbers here.
    std::size_t end = 0;
    auto digitsFrom = [&](std::size_t& at) {
        const std::size_t from = at;
        while (at < compact.size() && std::isdigit(static_cast<unsigned char>(compact[at]))) {
            ++at;
        }
        return at > from;
    };
    if (end < compact.size() && (compact[end] == '+' || compact[end] == '-')) {
        ++end;
    }
    bool digits = digitsFrom(end);
    if (end < compact.size() && compact[end] == '.') {
        ++end;
        digits = digitsFrom(end) || digits;
    }
    if (!digits) {
        return 0;
    }
    const double value = std::strtod(compact.substr(0, end).c_str(), nullptr);
    // Only digits too many for a double overflow; they still stand for a number.
    if (std::isinf(value)) {
        return std::copysign(std::numeric_limits<double>::max(), value);
    }
    return value;
}

} // namespace ruftaslot::wagering
