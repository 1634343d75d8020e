// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/win_classes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ruftaslot::numbers {

// How an outcome came about: an accepted random draw, a forced win, or a pull
// with a held reel, which the payout control leaves alone.
enum class Origin { Natural, Forced, Held };
inline constexpr int kOrigins = 3;

// Wins by size: bin i holds the pulls whose win is at most kBinTop[i] and above
// the bin before; the last bin is open.
inline constexpr std::array<std::int32_t, 12> kBinTop = {0,  2,  5,   10,  20,  30,
                                                         60, 90, 150, 290, 600, 1500};
inline constexpr int kBins = static_cast<int>(kBinTop.size()) + 1;
// The bin of every win a pull can make, 0 to the last bin's bottom.
inline constexpr auto kBinOfWin = [] {
    std::array<std::uint8_t, kBinTop.back() + 1> bins{};
    for (std::size_t coins = 0, bin = 0; coins < bins.size(); ++coins) {
        bin += coins > static_cast<std::size_t>(kBinTop[bin]) ? 1 : 0;
        bins[coins] = static_cast<std::uint8_t>(bin);
    }
    return bins;
}();
int binBySearch(std::int32_t win);
// Looked up for the wins a pull can make, searched for any other.
inline int binOf(std::int32_t win) {
    return win >= 0 && win <= kBinTop.back() ? kBinOfWin[static_cast<std::size_t>(win)]
                                             : binBySearch(win);
}
std::string binName(int bin);

struct OriginTally {
    std::uint64_t pulls = 0;
    std::uint64_t hits = 0;
    std::uint64_t won = 0;
    std::uint64_t wonSquared = 0;
};

struct CountAndCoins {
    std::uint64_t count = 0;
    std::uint64_t coins = 0;
};

// Completed payout cycles, as the engine's CycleBets and CyclePaid stood when a
// pull restarted the cycle.
struct CycleTally {
    std::uint64_t cycles = 0;
    std::uint64_t pulls = 0;
    std::uint64_t bet = 0;
    std::uint64_t paid = 0;
    std::uint64_t fewestPulls = 0;
    std::uint64_t mostPulls = 0;
};

// The cumulative coins won after a number of pulls.
struct TracePoint {
    std::uint64_t pulls = 0;
    std::uint64_t won = 0;
};

// Everything counted over a stretch of pulls at one bet. All counts are whole
// numbers, so tallies merge exactly and in any grouping.
struct Tally {
    int bet = 0;
    std::uint64_t pulls = 0;
    std::array<OriginTally, kOrigins> origins{};
    std::uint64_t holdsOffered = 0;
    std::int32_t largestWin = 0;
    std::array<CountAndCoins, kWinClasses> classes{};
    std::array<CountAndCoins, kBins> bins{};
    CycleTally cycles;
    std::vector<TracePoint> trace;

    // Counts pulls of an origin that each won win coins (times of them).
    void record(Origin origin, std::int32_t win, std::uint64_t times = 1) {
        if (times == 0) {
            return;
        }
        pulls += times;
        OriginTally& o = origins[static_cast<std::size_t>(origin)];
        o.pulls += times;
        const auto coins = static_cast<std::uint64_t>(win);
        o.won += coins * times;
        o.wonSquared += coins * coins * times;
        o.hits += win > 0 ? times : 0;
        largestWin = std::max(largestWin, win);
        CountAndCoins& bin = bins[static_cast<std::size_t>(binOf(win))];
        bin.count += times;
        bin.coins += coins * times;
    }
    // Appends a tally of the pulls that follow this one's. A sum past what 64 bits
    // hold throws std::overflow_error naming the figure ("origins", "classes"...),
    // the tally left part added.
    void append(const Tally& next);

    OriginTally total() const;
    std::uint64_t coinsBet() const { return pulls * static_cast<std::uint64_t>(bet); }
    // Coins won per coin bet, and the half width of its 95% confidence interval
    // (pulls taken as independent).
    double rtp() const;
    double rtpHalfWidth() const;
    double hitFrequency() const;
    double winStandardDeviation() const;
    // The same for the pulls of one origin alone.
    double rtpOf(Origin origin) const;
    double rtpHalfWidthOf(Origin origin) const;
    double hitFrequencyOf(Origin origin) const;
    double hitHalfWidthOf(Origin origin) const;
};

inline constexpr double kZ95 = 1.959963984540054;

} // namespace ruftaslot::numbers
