// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/fraction.h"
#include "numbers/win_classes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ruftaslot::numbers {

// The wins of a set of equally likely arrangements.
struct Distribution {
    std::uint64_t arrangements = 0;
    std::uint64_t hits = 0;
    std::uint64_t won = 0; // summed over the arrangements
    std::uint64_t wonSquared = 0;
    std::vector<std::uint64_t> wins;                     // arrangements by win
    std::array<std::uint64_t, kWinClasses> classLines{}; // paying lines of each class
    std::array<std::uint64_t, kWinClasses> classCoins{};

    // Expected win per coin bet, exactly.
    Fraction rtp(int bet) const {
        return Fraction::make(won, arrangements * static_cast<std::uint64_t>(bet));
    }
    Fraction hitFrequency() const { return Fraction::make(hits, arrangements); }
    // Paying lines of a class per draw, exactly.
    Fraction classFrequency(int winClass) const {
        return Fraction::make(classLines[static_cast<std::size_t>(winClass)], arrangements);
    }
    double winStandardDeviation() const;
};

// A natural draw at one bet: every arrangement reel 1 can show (its refused stops
// left out) with reels 2 to 4 on any stop, each equally likely, through the
// engine's evaluation. before is every arrangement; after is those the acceptance
// limit lets stand, which is what a redraw-until-accepted draw yields.
struct Enumeration {
    int bet = 0;
    std::int32_t limit = 0;
    Distribution before;
    Distribution after;
};

Enumeration enumerateBet(int bet);

} // namespace ruftaslot::numbers
