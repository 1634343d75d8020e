// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/tally.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ruftaslot::numbers {

namespace {

// Gives 0 when the denominator is 0 or less, so an empty tally reports a rate of 0 instead of
// dividing by zero.
double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

// Population standard deviation of the win per pull, as E[w²] − E[w]². For example, 4 pulls with
// won 4 and wonSquared 10 give mean 1, variance 2.5 − 1 = 1.5 and about 1.22. The subtraction is
// done in long double. Rounding can leave it slightly below 0, so it is clamped there before the
// square root.
double standardDeviation(const OriginTally& tally) {
    if (tally.pulls == 0) {
        return 0.0;
    }
    const auto n = static_cast<long double>(tally.pulls);
    const long double mean = static_cast<long double>(tally.won) / n;
    const long double variance = static_cast<long double>(tally.wonSquared) / n - mean * mean;
    return static_cast<double>(std::sqrt(std::max<long double>(variance, 0)));
}

// Coins won per coin bet. For example, 950 coins won over 1000 pulls at bet 1 gives 0.95.
double rtpOfTally(const OriginTally& tally, int bet) {
    return ratio(static_cast<double>(tally.won), static_cast<double>(tally.pulls) * bet);
}

double rtpHalfWidthOfTally(const OriginTally& tally, int bet) {
    if (tally.pulls == 0 || bet <= 0) {
        return 0.0;
    }
    // The return of one pull is its win / bet, so its deviation is standardDeviation / bet, and
    // the mean over n pulls narrows it by √n.
    return kZ95 * standardDeviation(tally) / (bet * std::sqrt(static_cast<double>(tally.pulls)));
}

} // namespace

// lower_bound finds the first top at or above win, so a win equal to a top falls in that top's
// bin. Win 3 gives index 2 (top 5), win 5 also gives 2, and any win above 1500 gives
// kBinTop.size(), the open last bin.
int binBySearch(std::int32_t win) {
    const auto at = std::lower_bound(kBinTop.begin(), kBinTop.end(), win);
    return static_cast<int>(at - kBinTop.begin());
}

// Bin 2 reads "3-5" and the open bin reads "1501+". The bin must lie in 0..kBinTop.size(), since
// it indexes kBinTop unchecked.
std::string binName(int bin) {
    const auto i = static_cast<std::size_t>(bin);
    if (bin == 0) {
        return "0";
    }
    if (i == kBinTop.size()) {
        return std::to_string(kBinTop.back() + 1) + "+";
    }
    return std::to_string(kBinTop[i - 1] + 1) + "-" + std::to_string(kBinTop[i]);
}

namespace {

// sum + more, refused past what 64 bits hold: std::overflow_error naming the figure.
void add(std::uint64_t& sum, std::uint64_t more, const char* figure) {
    // The builtin stores the wrapped sum before reporting overflow, so the figure is left wrapped
    // when this throws.
    if (__builtin_add_overflow(sum, more, &sum)) {
        throw std::overflow_error(figure);
    }
}

} // namespace

// Both figures are taken before anything is added, because next's trace counts from its own first
// pull. With 1000 pulls and 900 won here, next's point (100, 80) becomes (1100, 980).
void Tally::append(const Tally& next) {
    const std::uint64_t wonBefore = total().won;
    const std::uint64_t pullsBefore = pulls;
    add(pulls, next.pulls, "pulls");
    for (std::size_t i = 0; i < origins.size(); ++i) {
        add(origins[i].pulls, next.origins[i].pulls, "origins");
        add(origins[i].hits, next.origins[i].hits, "origins");
        add(origins[i].won, next.origins[i].won, "origins");
        add(origins[i].wonSquared, next.origins[i].wonSquared, "origins");
    }
    // The par sheet adds the origins up too.
    OriginTally sum;
    // These sums are kept nowhere. The loop only throws if the origins' total, which total() adds
    // without checks, would pass 64 bits.
    for (const OriginTally& o : origins) {
        add(sum.hits, o.hits, "origins");
        add(sum.won, o.won, "origins");
        add(sum.wonSquared, o.wonSquared, "origins");
    }
    add(holdsOffered, next.holdsOffered, "holds_offered");
    largestWin = std::max(largestWin, next.largestWin);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        add(classes[i].count, next.classes[i].count, "classes");
        add(classes[i].coins, next.classes[i].coins, "classes");
    }
    for (std::size_t i = 0; i < bins.size(); ++i) {
        add(bins[i].count, next.bins[i].count, "bins");
        add(bins[i].coins, next.bins[i].coins, "bins");
    }
    // An empty CycleTally has fewestPulls 0, which would win every min. So when this tally has no
    // cycle yet, next's fewest is taken as it stands.
    if (next.cycles.cycles > 0) {
        cycles.fewestPulls = cycles.cycles == 0
                                 ? next.cycles.fewestPulls
                                 : std::min(cycles.fewestPulls, next.cycles.fewestPulls);
        cycles.mostPulls = std::max(cycles.mostPulls, next.cycles.mostPulls);
        add(cycles.cycles, next.cycles.cycles, "cycles");
        add(cycles.pulls, next.cycles.pulls, "cycles");
        add(cycles.bet, next.cycles.bet, "cycles");
        add(cycles.paid, next.cycles.paid, "cycles");
    }
    for (const TracePoint& point : next.trace) {
        TracePoint shifted{pullsBefore, wonBefore};
        add(shifted.pulls, point.pulls, "trace");
        add(shifted.won, point.won, "trace");
        trace.push_back(shifted);
    }
}

// Unchecked sums. append refuses any tally whose origins would wrap here.
OriginTally Tally::total() const {
    OriginTally sum;
    for (const OriginTally& o : origins) {
        sum.pulls += o.pulls;
        sum.hits += o.hits;
        sum.won += o.won;
        sum.wonSquared += o.wonSquared;
    }
    return sum;
}

double Tally::rtp() const { return rtpOfTally(total(), bet); }
double Tally::rtpHalfWidth() const { return rtpHalfWidthOfTally(total(), bet); }
double Tally::hitFrequency() const {
    const OriginTally sum = total();
    return ratio(static_cast<double>(sum.hits), static_cast<double>(sum.pulls));
}
double Tally::winStandardDeviation() const { return standardDeviation(total()); }

double Tally::rtpOf(Origin origin) const {
    return rtpOfTally(origins[static_cast<std::size_t>(origin)], bet);
}
double Tally::rtpHalfWidthOf(Origin origin) const {
    return rtpHalfWidthOfTally(origins[static_cast<std::size_t>(origin)], bet);
}
double Tally::hitFrequencyOf(Origin origin) const {
    const OriginTally& o = origins[static_cast<std::size_t>(origin)];
    return ratio(static_cast<double>(o.hits), static_cast<double>(o.pulls));
}
// Normal approximation to the binomial. A hit rate p of 0.2 over 10000 pulls gives 1.96 × √(0.16 /
// 10000) ≈ 0.0078.
double Tally::hitHalfWidthOf(Origin origin) const {
    const OriginTally& o = origins[static_cast<std::size_t>(origin)];
    if (o.pulls == 0) {
        return 0.0;
    }
    const double p = hitFrequencyOf(origin);
    return kZ95 * std::sqrt(p * (1 - p) / static_cast<double>(o.pulls));
}

} // namespace ruftaslot::numbers
