#include "wagering/money.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ruftaslot::wagering {

std::string numberForm(double value) {
    if (std::isnan(value)) {
        return " 0";
    }
    if (value == 0) {
        value = 0;  // no "-0"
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
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    // Sign, digits, one point and digits: nothing else, so "1e400", "inf" and "nan"
    // end before their letters.
    std::size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    bool digits = false;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
            ++end;
            digits = true;
        }
    }
    if (!digits) {
        return 0;
    }
    const double value = std::strtod(text.substr(i, end - i).c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

} // namespace ruftaslot::wagering
