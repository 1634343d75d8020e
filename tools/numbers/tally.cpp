// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/tally.h"

#include <algorithm>
#include <cmath>

namespace ruftaslot::numbers {

namespace {

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

double standardDeviation(const OriginTally& tally) {
    if (tally.pulls == 0) {
        return 0.0;
    }
    const auto n = static_cast<long double>(tally.pulls);
    const long double mean = static_cast<long double>(tally.won) / n;
    const long double variance = static_cast<long double>(tally.wonSquared) / n - mean * mean;
    return static_cast<double>(std::sqrt(std::max<long double>(variance, 0)));
}

double rtpOfTally(const OriginTally& tally, int bet) {
    return ratio(static_cast<double>(tally.won), static_cast<double>(tally.pulls) * bet);
}

double rtpHalfWidthOfTally(const OriginTally& tally, int bet) {
    if (tally.pulls == 0 || bet <= 0) {
        return 0.0;
    }
    return kZ95 * standardDeviation(tally) / (bet * std::sqrt(static_cast<double>(tally.pulls)));
}

} // namespace

int binBySearch(std::int32_t win) {
    const auto at = std::lower_bound(kBinTop.begin(), kBinTop.end(), win);
    return static_cast<int>(at - kBinTop.begin());
}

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

void Tally::append(const Tally& next) {
    const std::uint64_t wonBefore = total().won;
    const std::uint64_t pullsBefore = pulls;
    pulls += next.pulls;
    for (std::size_t i = 0; i < origins.size(); ++i) {
        origins[i].pulls += next.origins[i].pulls;
        origins[i].hits += next.origins[i].hits;
        origins[i].won += next.origins[i].won;
        origins[i].wonSquared += next.origins[i].wonSquared;
    }
    holdsOffered += next.holdsOffered;
    largestWin = std::max(largestWin, next.largestWin);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        classes[i].count += next.classes[i].count;
        classes[i].coins += next.classes[i].coins;
    }
    for (std::size_t i = 0; i < bins.size(); ++i) {
        bins[i].count += next.bins[i].count;
        bins[i].coins += next.bins[i].coins;
    }
    if (next.cycles.cycles > 0) {
        cycles.fewestPulls = cycles.cycles == 0
                                 ? next.cycles.fewestPulls
                                 : std::min(cycles.fewestPulls, next.cycles.fewestPulls);
        cycles.mostPulls = std::max(cycles.mostPulls, next.cycles.mostPulls);
        cycles.cycles += next.cycles.cycles;
        cycles.pulls += next.cycles.pulls;
        cycles.bet += next.cycles.bet;
        cycles.paid += next.cycles.paid;
    }
    for (const TracePoint& point : next.trace) {
        trace.push_back({pullsBefore + point.pulls, wonBefore + point.won});
    }
}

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
double Tally::hitHalfWidthOf(Origin origin) const {
    const OriginTally& o = origins[static_cast<std::size_t>(origin)];
    if (o.pulls == 0) {
        return 0.0;
    }
    const double p = hitFrequencyOf(origin);
    return kZ95 * std::sqrt(p * (1 - p) / static_cast<double>(o.pulls));
}

} // namespace ruftaslot::numbers
