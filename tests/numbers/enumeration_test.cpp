// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/enumeration.h"

#include "engine/evaluation.h"
#include "engine/outcome.h"
#include "numbers/tally.h"
#include "numbers/win_classes.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace ruftaslot::numbers {
namespace {

// Fraction::make divides both terms by their common factor, so 6/4 comes back as 3/2 and 0/7 as
// 0/1; a zero denominator is refused with std::domain_error instead of yielding a value.
TEST(Fraction, IsKeptInLowestTerms) {
    EXPECT_EQ(Fraction::make(6, 4), (Fraction{3, 2}));
    EXPECT_EQ(Fraction::make(0, 7), (Fraction{0, 1}));
    // Multiplying both terms by 3 must be undone, so text() prints the reduced pair as
    // numerator/denominator.
    EXPECT_EQ(Fraction::make(346241 * 3, 294576 * 3).text(), "346241/294576");
    EXPECT_THROW(Fraction::make(1, 0), std::domain_error);
}

TEST(Enumeration, CoversEveryArrangementReelOneCanShow) {
    const Enumeration e = enumerateBet(1);
    // The product counts 34 reel-one stops times 38 stops on each of the other three reels, the
    // same shape as the by-hand walk below, which skips reel-one stops refusedByReelOne and takes
    // every stop of reels two to four.
    EXPECT_EQ(e.before.arrangements, 34U * 38 * 38 * 38);
    EXPECT_EQ(e.limit, 30);
    std::uint64_t won = 0;
    std::uint64_t count = 0;
    // wins is a histogram indexed by the coins won, so summing w times its count gives the total
    // won, and summing the counts alone gives every arrangement once.
    for (std::size_t w = 0; w < e.before.wins.size(); ++w) {
        won += w * e.before.wins[w];
        count += e.before.wins[w];
    }
    EXPECT_EQ(count, e.before.arrangements);
    EXPECT_EQ(won, e.before.won);
    // A hit is any arrangement that pays more than zero, so hits are all arrangements except those
    // in bin 0.
    EXPECT_EQ(e.before.hits, e.before.arrangements - e.before.wins[0]);
}

// Three, six and nine coins put one, two and three coins on every line, so the
// return per coin is the same before the limit; after it, three and nine coins
// agree too (limits 30 and 90 scale with the coins), six coins do not.
TEST(Enumeration, ReturnPerCoinIsTheSameWhenEveryLineCarriesAsManyCoins) {
    const Enumeration three = enumerateBet(3);
    const Enumeration six = enumerateBet(6);
    const Enumeration nine = enumerateBet(9);
    // EXPECT_EQ compares the returns exactly, with no tolerance.
    EXPECT_EQ(three.before.rtp(3), nine.before.rtp(9));
    EXPECT_EQ(six.before.rtp(6), nine.before.rtp(9));
    EXPECT_EQ(three.before.hitFrequency(), nine.before.hitFrequency());
    EXPECT_EQ(three.before.classLines, nine.before.classLines);
    EXPECT_EQ(three.after.rtp(3), nine.after.rtp(9));
    EXPECT_NE(six.after.rtp(6), nine.after.rtp(9));
}

// enumerateBet counts classes of arrangements that pay alike; walking every
// arrangement through the evaluators must count the same. Bet 5 buys every line,
// at multipliers 1 and 2.
TEST(Enumeration, ClassesCountWhatEveryArrangementWould) {
    Distribution every;
    engine::GameState state;
    state.Bet = 5;
    engine::Lamps lamps(state);
    engine::LineWins lines;
    for (int s1 = 0; s1 < engine::kStops; ++s1) {
        if (engine::refusedByReelOne(s1)) {
            continue;
        }
        // s packs the stops of reels two to four as three base-kStops digits: with kStops 38, s =
        // 1 + 2*38 + 3*38*38 gives stops 1, 2 and 3.
        for (int s = 0; s < engine::kStops * engine::kStops * engine::kStops; ++s) {
            state.ReelStop1 = static_cast<std::int16_t>(s1);
            state.ReelStop2 = static_cast<std::int16_t>(s % engine::kStops);
            state.ReelStop3 = static_cast<std::int16_t>(s / engine::kStops % engine::kStops);
            state.ReelStop4 = static_cast<std::int16_t>(s / engine::kStops / engine::kStops);
            // Each arrangement is evaluated from a zero win and an empty quota, so no arrangement
            // sees what the one before it left.
            state.WinAmount = 0;
            state.Quota = {};
            engine::runEvaluators(state, lamps, &lines);
            const auto win = static_cast<std::uint64_t>(state.WinAmount);
            ++every.arrangements;
            every.won += win;
            every.wonSquared += win * win;
            // The histogram grows on demand so that index win exists: a win of 12 needs at least
            // 13 bins.
            every.wins.resize(std::max<std::size_t>(every.wins.size(), win + 1));
            ++every.wins[win];
            // Each paying line is filed under its win class, counting the line once and adding its
            // coins.
            for (int l = 0; l < lines.count; ++l) {
                const auto c =
                    static_cast<std::size_t>(winClassOf(lines.lines[static_cast<std::size_t>(l)]));
                ++every.classLines[c];
                every.classCoins[c] +=
                    static_cast<std::uint64_t>(lines.lines[static_cast<std::size_t>(l)].amount);
            }
        }
    }
    // The brute-force totals must match the enumeration's before-limit figures field by field,
    // including the whole histogram.
    const Enumeration e = enumerateBet(5);
    EXPECT_EQ(e.before.arrangements, every.arrangements);
    EXPECT_EQ(e.before.won, every.won);
    EXPECT_EQ(e.before.wonSquared, every.wonSquared);
    EXPECT_EQ(e.before.wins, every.wins);
    EXPECT_EQ(e.before.classLines, every.classLines);
    EXPECT_EQ(e.before.classCoins, every.classCoins);
}

TEST(Enumeration, AfterTheLimitHoldsExactlyTheAcceptedDraws) {
    const Enumeration e = enumerateBet(9);
    EXPECT_EQ(e.limit, 90);
    // At most 91 bins means no accepted draw pays more than 90 coins.
    EXPECT_LE(e.after.wins.size(), 91U);
    std::uint64_t accepted = 0;
    // Every win from 0 to 90 is accepted, so each of these bins after the limit must equal the
    // same bin before it, and their sum must equal the accepted arrangements.
    for (std::size_t w = 0; w <= 90 && w < e.before.wins.size(); ++w) {
        accepted += e.before.wins[w];
        if (w < e.after.wins.size()) {
            EXPECT_EQ(e.after.wins[w], e.before.wins[w]) << "win " << w;
        }
    }
    EXPECT_EQ(e.after.arrangements, accepted);
    // After the limit, too, every coin won belongs to some class.
    EXPECT_EQ(
        std::accumulate(e.after.classCoins.begin(), e.after.classCoins.end(), std::uint64_t{0}),
        e.after.won);
}

TEST(WinClasses, EveryPayingPatternHasItsOwnClass) {
    std::set<std::string> names;
    int paying = 0;
    // A LineWin is built from each payout of each evaluator; its class must carry the payout's
    // pattern and, where the payout has a quota index, be numbered by it.
    for (const auto& evaluator : engine::kEvaluators) {
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            const auto& payout = evaluator.payouts[static_cast<std::size_t>(i)];
            engine::LineWin line;
            line.symbol = evaluator.symbol;
            line.pattern = payout.pattern;
            line.quotaIndex = payout.quotaIndex;
            const int c = winClassOf(line);
            ASSERT_GE(c, 0);
            EXPECT_EQ(kWinClassTable[static_cast<std::size_t>(c)].pattern, payout.pattern);
            if (payout.quotaIndex >= 0) {
                EXPECT_EQ(c, payout.quotaIndex);
            }
            names.insert(winClassName(c));
            ++paying;
        }
    }
    // As many paying patterns as classes, with all names distinct, makes the mapping one to one.
    EXPECT_EQ(paying, kWinClasses);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kWinClasses));
    EXPECT_EQ(winClassName(1), "four Ace");
    EXPECT_EQ(winClassName(kWinClasses - 1), "Cross 1101");
}

// The cases sit on bin edges: 2 ends 1-2, 30 ends 21-30, 31 starts 31-60, 1500 ends 601-1500, and
// anything above falls in the open 1501+ bin.
TEST(Tally, WinsFallIntoTheirSizeBins) {
    const struct {
        std::int32_t win;
        const char* bin;
    } kCases[] = {{0, "0"},      {1, "1-2"},         {2, "1-2"},      {30, "21-30"},
                  {31, "31-60"}, {1500, "601-1500"}, {1501, "1501+"}, {4500, "1501+"}};
    for (const auto& c : kCases) {
        EXPECT_EQ(binName(binOf(c.win)), c.bin) << "win " << c.win;
    }
}

} // namespace
} // namespace ruftaslot::numbers
