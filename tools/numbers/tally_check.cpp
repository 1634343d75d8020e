// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/tally_check.h"

#include "engine/outcome.h"
#include "numbers/pay_limits.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace ruftaslot::numbers {

namespace {

// Wide enough for any sum or product of two 64-bit counts.
__extension__ using Wide = unsigned __int128;

// Carries the tally under check and the label every refusal starts with.
struct Context {
    const Tally& tally;
    const std::string& where;

    [[noreturn]] void refuse(const std::string& what) const {
        throw std::invalid_argument(where + " " + what);
    }
};

// Gives 0 when no bin holds pulls, which matches the largestWin of 0 that an empty tally keeps.
int highestBinWithPulls(const Tally& tally) {
    int highest = 0;
    for (int b = 0; b < kBins; ++b) {
        highest = tally.bins[static_cast<std::size_t>(b)].count > 0 ? b : highest;
    }
    return highest;
}

void checkLargestWin(const Context& c) {
    const int bet = c.tally.bet;
    const std::int32_t payable = largestPayableWin(bet);
    const std::string largest = "largest_win " + std::to_string(c.tally.largestWin);
    if (c.tally.largestWin > payable) {
        c.refuse(largest + " is more than a pull at bet " + std::to_string(bet) + " pays (" +
                 std::to_string(payable) + ")");
    }
    // record raises largestWin with every win it bins, so its bin must be the highest one that
    // holds any pull.
    if (binOf(c.tally.largestWin) != highestBinWithPulls(c.tally)) {
        c.refuse(largest + " is not in the highest of its bins that holds pulls");
    }
}

// Each origin's wins, one win of w coins a winning pull, w from the least a line
// pays to the most a pull of that origin pays.
void checkOrigins(const Context& c, std::int32_t leastWin) {
    // The bounds are taken in Wide, so no product of two counts can wrap past a check.
    const Tally& t = c.tally;
    const auto largest = static_cast<Wide>(t.largestWin);
    Wide pulls = 0;
    for (std::size_t i = 0; i < t.origins.size(); ++i) {
        const OriginTally& o = t.origins[i];
        const std::string at = "origins[" + std::to_string(i) + "]";
        // The outcome choice draws again a natural draw that would pay past the limit.
        const Wide most = static_cast<Origin>(i) == Origin::Natural
                              ? std::min<Wide>(largest, engine::acceptanceLimit(t.bet))
                              : largest;
        const auto least = static_cast<Wide>(leastWin);
        if (o.hits > o.pulls) {
            c.refuse(at + " has more winning pulls than pulls");
        }
        // Each winning pull wins between least and most coins, so hits of them win between hits ×
        // least and hits × most.
        if (o.won < o.hits * least || o.won > o.hits * most) {
            c.refuse(at + " won coins that its winning pulls cannot win");
        }
        // Each winning pull adds w² = w × w with least ≤ w ≤ most, which bounds wonSquared by won
        // × least and won × most. Cauchy–Schwarz gives won² ≤ hits × wonSquared: 2 hits winning 10
        // coins need wonSquared ≥ 50.
        if (o.wonSquared < o.won * least || o.wonSquared > o.won * most ||
            static_cast<Wide>(o.won) * o.won > static_cast<Wide>(o.hits) * o.wonSquared) {
            c.refuse(at + " has squared wins that its wins cannot give");
        }
        pulls += o.pulls;
    }
    if (pulls != t.pulls) {
        c.refuse("origins do not add up to its pulls");
    }
}

void checkBins(const Context& c, const OriginTally& total) {
    const Tally& t = c.tally;
    Wide pulls = 0;
    Wide coins = 0;
    for (std::size_t b = 0; b < t.bins.size(); ++b) {
        const CountAndCoins& bin = t.bins[b];
        // A bin holds wins from one above the previous top up to its own top. The open last bin
        // runs to INT32_MAX, and every bin is capped by largestWin.
        const Wide least = b == 0 ? 0 : static_cast<Wide>(kBinTop[b - 1]) + 1;
        const Wide most = std::min<Wide>(b < kBinTop.size() ? kBinTop[b] : INT32_MAX,
                                         static_cast<Wide>(t.largestWin));
        if (bin.coins < bin.count * least || bin.coins > bin.count * most) {
            c.refuse("bins[" + std::to_string(b) + "] holds coins that its pulls cannot win");
        }
        pulls += bin.count;
        coins += bin.coins;
    }
    if (pulls != t.pulls) {
        c.refuse("bins do not add up to its pulls");
    }
    // The bins were just shown to add up to the pulls, so this cannot underflow. Bin 0 holds the
    // pulls that won nothing, and the rest must be exactly the winning pulls.
    if (t.pulls - t.bins[0].count != total.hits) {
        c.refuse("origins' winning pulls are not the pulls its bins hold above 0");
    }
    if (coins != total.won) {
        c.refuse("bins do not add up to the coins its origins won");
    }
}

void checkClasses(const Context& c, const OriginTally& total) {
    const Tally& t = c.tally;
    Wide lines = 0;
    Wide coins = 0;
    for (int k = 0; k < kWinClasses; ++k) {
        const CountAndCoins& line = t.classes[static_cast<std::size_t>(k)];
        const LinePay pay = linePayOf(k, t.bet);
        if (line.coins < static_cast<Wide>(line.count) * static_cast<Wide>(pay.least) ||
            line.coins > static_cast<Wide>(line.count) * static_cast<Wide>(pay.most)) {
            c.refuse("classes[" + std::to_string(k) + "] holds coins that its lines cannot pay");
        }
        lines += line.count;
        coins += line.coins;
    }
    // A pull's win is the sum of its paying lines, so the class coins must equal the origins'
    // coins.
    if (coins != total.won) {
        c.refuse("classes do not add up to the coins its origins won");
    }
    // A winning pull pays at least one line and at most one per line bought at this bet.
    if (lines < total.hits || lines > static_cast<Wide>(total.hits) * linesBought(t.bet)) {
        c.refuse("classes hold more or fewer lines than its winning pulls can pay");
    }
}

void checkHolds(const Context& c, HoldPolicy holds) {
    const Tally& t = c.tally;
    const std::uint64_t held = t.origins[static_cast<std::size_t>(Origin::Held)].pulls;
    if (t.holdsOffered > t.pulls) {
        c.refuse("holds_offered is more than its pulls");
    }
    // Reels are held only on the pull after an offer, and never under holds never.
    if (held > t.holdsOffered || (holds == HoldPolicy::Never && held > 0)) {
        c.refuse("origins[2] has more pulls with a held reel than its offers and hold rule give");
    }
}

// A cycle ends on the pull that finds CycleBets past kCycleLength: its bets are
// from kCycleLength + 1 to kCycleLength + bet, one bet a pull of it (and one more
// for the first cycle of a chunk, whose restart counts its own bet).
void checkCycles(const Context& c, const OriginTally& total) {
    const Tally& t = c.tally;
    const CycleTally& y = t.cycles;
    const auto bet = static_cast<Wide>(t.bet);
    // A tally with no cycle must keep every cycle figure at 0.
    if (y.cycles == 0) {
        if (y.pulls != 0 || y.bet != 0 || y.paid != 0 || y.fewestPulls != 0 || y.mostPulls != 0) {
            c.refuse("cycles counts no cycle but gives its pulls, bets or pay");
        }
        return;
    }
    const Wide cycles = y.cycles;
    // The mean pulls per cycle must lie between the fewest and the most, and a cycle has at least
    // one pull.
    if (y.fewestPulls == 0 || y.fewestPulls > y.mostPulls || y.pulls > t.pulls ||
        cycles * y.fewestPulls > y.pulls || y.pulls > cycles * y.mostPulls) {
        c.refuse("cycles do not fit its pulls");
    }
    // Each cycle's bets lie in kCycleLength + 1 .. kCycleLength + bet. They also come to its pulls
    // × bet, plus at most one more bet per cycle.
    if (y.bet < cycles * (engine::kCycleLength + 1) ||
        y.bet > cycles * (engine::kCycleLength + bet) || y.bet < y.pulls * bet ||
        y.bet > (y.pulls + cycles) * bet) {
        c.refuse("cycles hold bets that their pulls cannot make");
    }
    if (y.paid > total.won) {
        c.refuse("cycles paid more than its pulls won");
    }
}

void checkTrace(const Context& c, const OriginTally& total,
                const std::vector<std::uint64_t>& tracePulls) {
    const Tally& t = c.tally;
    bool follows = t.trace.size() == tracePulls.size();
    std::uint64_t won = 0;
    // Stops at the first point that fails. A trace of the wrong length fails before the loop
    // starts.
    for (std::size_t i = 0; follows && i < t.trace.size(); ++i) {
        const TracePoint& point = t.trace[i];
        // Each point must sit at the expected pull count, with the cumulative win never falling
        // and never above the total. It cannot pass pulls × largestWin either, and a point at the
        // tally's last pull must hold the whole win.
        follows = point.pulls == tracePulls[i] && point.won >= won && point.won <= total.won &&
                  point.won <= static_cast<Wide>(point.pulls) * static_cast<Wide>(t.largestWin) &&
                  (point.pulls != t.pulls || point.won == total.won);
        won = point.won;
    }
    if (!follows) {
        c.refuse("trace does not follow its pulls and wins");
    }
}

// The origins added up, once each sum is known to fit.
OriginTally totalOf(const Context& c) {
    Wide hits = 0;
    Wide won = 0;
    Wide wonSquared = 0;
    for (const OriginTally& o : c.tally.origins) {
        hits += o.hits;
        won += o.won;
        wonSquared += o.wonSquared;
    }
    // pulls is taken from the tally itself, since checkOrigins has already shown that the origins
    // add up to it.
    if (hits > UINT64_MAX || won > UINT64_MAX || wonSquared > UINT64_MAX) {
        c.refuse("origins add up past what 64 bits hold");
    }
    return OriginTally{c.tally.pulls, static_cast<std::uint64_t>(hits),
                       static_cast<std::uint64_t>(won), static_cast<std::uint64_t>(wonSquared)};
}

} // namespace

void checkTally(const Tally& tally, HoldPolicy holds, const std::vector<std::uint64_t>& tracePulls,
                const std::string& where) {
    const Context c{tally, where};
    // The smallest pay any line class makes at this bet, the least a winning pull can win.
    std::int32_t leastWin = INT32_MAX;
    for (int k = 0; k < kWinClasses; ++k) {
        leastWin = std::min(leastWin, linePayOf(k, tally.bet).least);
    }
    checkLargestWin(c);
    // checkOrigins runs before totalOf because totalOf takes its pulls from the tally and relies
    // on the origins having added up. The later checks use that total.
    checkOrigins(c, leastWin);
    const OriginTally total = totalOf(c);
    checkBins(c, total);
    checkClasses(c, total);
    checkHolds(c, holds);
    checkCycles(c, total);
    checkTrace(c, total, tracePulls);
}

} // namespace ruftaslot::numbers
