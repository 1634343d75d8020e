// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/counts.h"
#include "numbers/enumeration.h"
#include "numbers/par_sheet.h"
#include "numbers/pull_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruftaslot::numbers {
namespace {

// Pulls are split into chunks of 8192, seven chunks for 50000 pulls; each chunk depends only on
// its seed, so one or three threads must give byte-equal par-sheet JSON under both hold rules.
TEST(PullRun, FiguresDoNotDependOnTheNumberOfThreads) {
    for (HoldPolicy holds : {HoldPolicy::Never, HoldPolicy::Random}) {
        RunSpec spec{7, 50000, 42, holds, 8192};
        const Tally one = runPulls(spec, 1);
        const Tally three = runPulls(spec, 3);
        const RunHeading heading{spec.pulls, spec.seed, spec.holds, spec.chunkPulls};
        EXPECT_EQ(parSheetJson(heading, {one}), parSheetJson(heading, {three}));
        EXPECT_EQ(one.pulls, 50000U);
        // Another seed plays another game.
        spec.seed = 43;
        EXPECT_NE(runPulls(spec, 2).total().won, one.total().won);
    }
}

TEST(PullRun, ChunksAreFreshMachinesSeededFromSeedBetAndChunk) {
    const RunSpec spec{3, 30000, 9, HoldPolicy::Never, 10000};
    // The whole run's checkpoints go to every chunk, so the appended chunk traces line up with
    // those of runPulls.
    const auto checkpoints = traceCheckpoints(spec.pulls);
    Tally byHand;
    byHand.bet = 3;
    // 30000 pulls at 10000 per chunk gives chunks 0, 1 and 2, played by hand in order and
    // appended.
    for (std::uint64_t chunk = 0; chunk < 3; ++chunk) {
        byHand.append(playChunk(spec, chunk, checkpoints));
    }
    const Tally run = runPulls(spec, 2);
    EXPECT_EQ(run.total().won, byHand.total().won);
    EXPECT_EQ(run.total().wonSquared, byHand.total().wonSquared);
    ASSERT_EQ(run.trace.size(), byHand.trace.size());
    EXPECT_EQ(run.trace.back().pulls, 30000U);
    EXPECT_EQ(run.trace.back().won, run.total().won);
    // chunkSeed must change with the chunk number and with the bet, or chunks and bets would
    // replay one game.
    EXPECT_NE(chunkSeed(9, 3, 0, 0), chunkSeed(9, 3, 1, 0));
    EXPECT_NE(chunkSeed(9, 3, 0, 0), chunkSeed(9, 4, 0, 0));
}

// A fresh machine's first cycle is one pull shorter: the pull that restarts the
// cycle has already counted its coins into the cycle it ends.
TEST(PullRun, CyclesRestartOnceCycleBetsPass9000) {
    const struct {
        int bet;
        std::uint64_t first, later;
    } kCases[] = {{1, 9000, 9001}, {7, 1285, 1286}, {9, 1000, 1001}};
    for (const auto& c : kCases) {
        // One chunk of 30000 pulls means one fresh machine, so the shorter first cycle appears
        // once, as fewestPulls.
        const Tally run = runPulls({c.bet, 30000, 5, HoldPolicy::Never, 30000}, 1);
        EXPECT_EQ(run.cycles.fewestPulls, c.first) << "bet " << c.bet;
        EXPECT_EQ(run.cycles.mostPulls, c.later) << "bet " << c.bet;
        // The engine's CycleBets at each restart: the first bet past 9000.
        EXPECT_EQ(run.cycles.bet, run.cycles.cycles * (c.later * c.bet)) << "bet " << c.bet;
        EXPECT_LE(run.cycles.paid, run.total().won) << "bet " << c.bet;
    }
}

TEST(PullRun, OriginsSplitThePullsAndHoldsAppearOnlyWhenPlayed) {
    const Tally never = runPulls({9, 40000, 3, HoldPolicy::Never, 40000}, 1);
    const Tally random = runPulls({9, 40000, 3, HoldPolicy::Random, 40000}, 1);
    // Under both hold rules the origins must partition the pulls, and class coins must add up to
    // everything won.
    for (const Tally* run : {&never, &random}) {
        std::uint64_t pulls = 0;
        for (const OriginTally& o : run->origins) {
            pulls += o.pulls;
        }
        EXPECT_EQ(pulls, run->pulls);
        std::uint64_t lineCoins = 0;
        for (const CountAndCoins& c : run->classes) {
            lineCoins += c.coins;
        }
        EXPECT_EQ(lineCoins, run->total().won) << "every coin won is on a paying line";
        EXPECT_GT(run->origins[static_cast<std::size_t>(Origin::Forced)].pulls, 0U);
    }
    // Under HoldPolicy::Never no pull may be counted as held.
    EXPECT_EQ(never.origins[static_cast<std::size_t>(Origin::Held)].pulls, 0U);
    // Holds are offered in 5 of 12 losing pulls and then half the reels are held.
    const auto held = random.origins[static_cast<std::size_t>(Origin::Held)].pulls;
    // 15/16 is the chance that at least one of four reels is held when each is held with chance
    // one half; the tolerance of four times the square root of the offers is generous.
    EXPECT_NEAR(static_cast<double>(held), random.holdsOffered * 15.0 / 16.0,
                4 * std::sqrt(static_cast<double>(random.holdsOffered)));
}

// Natural pulls are draws the limit accepted: their return and hit frequency must
// agree with the exact distribution. The par sheet states 95% intervals; with six
// checks at that level one seed in four would fail by chance, so each check here
// uses the 99.9% interval of the same run.
TEST(PullRun, NaturalPullsAgreeWithTheEnumeration) {
    // The ratio stretches each half-width the par sheet states at 95% out to 99.9%.
    constexpr double kWiden = 3.2905267314919255 / kZ95;
    for (int bet : {1, 4, 9}) {
        const Enumeration exact = enumerateBet(bet);
        const Tally run = runPulls({bet, 300000, 11, HoldPolicy::Never}, 2);
        // Natural pulls are compared with the after-limit distribution, since the limit has
        // already accepted them.
        const double rtp = exact.after.rtp(bet).value();
        EXPECT_NEAR(run.rtpOf(Origin::Natural), rtp, kWiden * run.rtpHalfWidthOf(Origin::Natural))
            << "bet " << bet;
        EXPECT_NEAR(run.hitFrequencyOf(Origin::Natural), exact.after.hitFrequency().value(),
                    kWiden * run.hitHalfWidthOf(Origin::Natural))
            << "bet " << bet;
        // The interval is a real one, not wide enough to hide a fault.
        EXPECT_LT(kWiden * run.rtpHalfWidthOf(Origin::Natural), 0.05 * rtp) << "bet " << bet;
    }
}

TEST(PullRun, RejectsChunksOfNoPulls) {
    // A chunk size of zero pulls is refused with std::invalid_argument.
    EXPECT_THROW(runPulls({1, 10, 1, HoldPolicy::Never, 0}, 1), std::invalid_argument);
}

TEST(PullRun, TraceCheckpointsRiseToTheLastPull) {
    const auto points = traceCheckpoints(1000000);
    ASSERT_FALSE(points.empty());
    // Checkpoints start at 100 and end on the last pull; sorted with no equal neighbours means
    // strictly rising.
    EXPECT_EQ(points.front(), 100U);
    EXPECT_EQ(points.back(), 1000000U);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
    EXPECT_EQ(std::adjacent_find(points.begin(), points.end()), points.end());
    // A run shorter than the first checkpoint gets the last pull as its only one.
    EXPECT_EQ(traceCheckpoints(50), std::vector<std::uint64_t>{50});
}

// Parts of a run played apart, as batch schedulers play them, add up to the run.
TEST(PullRun, RangesOfChunksAddUpToTheWholeRun) {
    // 70000 pulls at 10000 per chunk gives chunks 0 to 6; the ranges below cover each once, out of
    // order, so the merge must not depend on order.
    const RunSpec spec{9, 70000, 4, HoldPolicy::Random, 10000};
    const Tally whole = runPulls(spec, 2);
    const RunHeading heading{spec.pulls, spec.seed, spec.holds, spec.chunkPulls};
    const struct { std::uint64_t first, last; } kRanges[] = {{4, 6}, {0, 0}, {1, 3}};
    std::vector<NamedCounts> parts;
    for (const auto& range : kRanges) {
        RunCounts counts{spec.seed,
                         spec.pulls,
                         spec.holds,
                         spec.chunkPulls,
                         range.first,
                         range.last,
                         {runChunks(spec, range.first, range.last, 2)}};
        // Through the file's JSON and back, as merge reads it.
        parts.push_back({std::to_string(range.first), countsFromJson(countsJson(counts))});
    }
    // Both the JSON and the text sheet of the merged parts must match the whole run.
    EXPECT_EQ(parSheetJson(heading, mergeCounts(parts)), parSheetJson(heading, {whole}));
    EXPECT_EQ(parSheetText(heading, mergeCounts(parts)), parSheetText(heading, {whole}));
    // Chunk 7 lies past the last chunk 6, and 3..2 is a reversed range; both are refused.
    EXPECT_THROW(runChunks(spec, 6, 7, 1), std::invalid_argument);
    EXPECT_THROW(runChunks(spec, 3, 2, 1), std::invalid_argument);
}

TEST(PullRun, MergeRefusesPartsThatDoNotMakeOneRun) {
    const RunSpec spec{2, 3000, 8, HoldPolicy::Never, 1000};
    auto part = [&](std::uint64_t first, std::uint64_t last, const std::string& name) {
        return NamedCounts{name, RunCounts{spec.seed,
                                           spec.pulls,
                                           spec.holds,
                                           spec.chunkPulls,
                                           first,
                                           last,
                                           {runChunks(spec, first, last, 1)}}};
    };
    // 3000 pulls at 1000 per chunk gives chunks 0 to 2; c overlaps b on chunk 2, and each copy of
    // b differs from a in a single field.
    const NamedCounts a = part(0, 0, "a"), b = part(1, 2, "b"), c2 = part(2, 2, "c");
    NamedCounts otherSeed = b, otherPulls = b, otherHolds = b, otherBet = b;
    otherSeed.counts.seed = 9;
    otherPulls.counts.pulls = 4000;
    otherHolds.counts.holds = HoldPolicy::Random;
    otherBet.counts.runs[0].bet = 3;
    const struct {
        const char* name;
        std::vector<NamedCounts> parts;
        const char* message;
    } kCases[] = {
        {"missing first", {b}, "chunk 0 is in none of the counts"},
        {"missing last", {a, part(1, 1, "d")}, "chunk 2 is in none of the counts"},
        {"given twice", {a, b, c2}, "chunk 2 is in both 'b' and 'c'"},
        {"another seed", {a, otherSeed}, "'b' holds counts of seed 9, 'a' of seed 8"},
        {"another pull count",
         {a, otherPulls},
         "'b' holds counts of pulls 4000, 'a' of pulls 3000"},
        {"another hold rule",
         {a, otherHolds},
         "'b' holds counts of holds random, 'a' of holds never"},
        {"another bet", {a, otherBet}, "'b' holds counts of bet 3, 'a' of bet 2"},
    };
    // Each bad set must throw std::invalid_argument with exactly the expected message; a merge
    // that returns is itself a failure.
    for (const auto& c : kCases) {
        try {
            mergeCounts(c.parts);
            ADD_FAILURE() << c.name << ": merged";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }
}

TEST(PullRun, CountsThatDoNotAddUpAreRefused) {
    const RunSpec spec{5, 2500, 1, HoldPolicy::Never, 1000};
    // Chunks 1 and 2 of 2500 pulls hold 1000 and 500 pulls, so these counts hold 1500 pulls and
    // 1501 is one too many.
    const RunCounts counts{
        spec.seed, spec.pulls, spec.holds, spec.chunkPulls, 1, 2, {runChunks(spec, 1, 2, 1)}};
    const Json good = countsJson(counts);
    // An unchanged round trip through JSON must keep the totals.
    EXPECT_EQ(countsFromJson(good).runs[0].total().won, counts.runs[0].total().won);
    const struct {
        const char* name;
        Json::json_pointer field;
        Json value;
    } kCases[] = {
        {"a pull too many", Json::json_pointer("/bets/0/pulls"), 1501},
        {"a negative count", Json::json_pointer("/bets/0/origins/0/1"), -1},
        {"a fraction", Json::json_pointer("/bets/0/bins/0/0"), 0.5},
        {"a range past the run", Json::json_pointer("/chunks/1"), 3},
        {"a bet of 10", Json::json_pointer("/bets/0/bet"), 10},
        {"a short list", Json::json_pointer("/bets/0/classes"), Json::array()},
        {"another format", Json::json_pointer("/format"), "ruftaslot-sim counts 0"},
    };
    // Each case copies the good JSON, overwrites one field through its JSON pointer, and must be
    // refused.
    for (const auto& c : kCases) {
        Json bad = good;
        bad[c.field] = c.value;
        EXPECT_THROW(countsFromJson(bad), std::invalid_argument) << c.name;
    }
}

} // namespace
} // namespace ruftaslot::numbers
