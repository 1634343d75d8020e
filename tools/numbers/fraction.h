// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>

namespace ruftaslot::numbers {

// An exact non-negative fraction in lowest terms. The enumeration's numerators
// and denominators stay far below 2^63; make() refuses a zero denominator.
struct Fraction {
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;

    static Fraction make(std::uint64_t numerator, std::uint64_t denominator) {
        if (denominator == 0) {
            throw std::domain_error("a fraction needs a denominator");
        }
        const std::uint64_t divisor = std::gcd(numerator, denominator);
        return {numerator / divisor, denominator / divisor};
    }
    double value() const {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    std::string text() const {
        return std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    friend bool operator==(const Fraction&, const Fraction&) = default;
};

} // namespace ruftaslot::numbers
