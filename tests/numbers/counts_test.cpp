// SPDX-License-Identifier: GPL-3.0-or-later
// Counts that no run can make are refused, whatever a file says.
#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "numbers/counts.h"
#include "numbers/pay_limits.h"
#include "numbers/pull_run.h"
#include "numbers/win_classes.h"

#include <gtest/gtest.h>

#include <functional>

namespace ruftaslot::numbers {
namespace {

using Json = nlohmann::ordered_json;

// Every combination of four stops is evaluated at three bets; largestPayableWin must equal the
// highest total findPayingLines returns over all of them.
TEST(Counts, LargestPayableWinIsTheMostAnyStopsPay) {
    for (int bet : {1, 5, 9}) {
        engine::GameState state;
        state.Bet = bet;
        // One LineWins buffer is reused for every combination; only the returned total is
        // compared.
        engine::LineWins lines;
        std::int32_t most = 0;
        for (int s1 = 0; s1 < engine::kStops; ++s1) {
            for (int s2 = 0; s2 < engine::kStops; ++s2) {
                for (int s3 = 0; s3 < engine::kStops; ++s3) {
                    for (int s4 = 0; s4 < engine::kStops; ++s4) {
                        state.ReelStop1 = static_cast<std::int16_t>(s1);
                        state.ReelStop2 = static_cast<std::int16_t>(s2);
                        state.ReelStop3 = static_cast<std::int16_t>(s3);
                        state.ReelStop4 = static_cast<std::int16_t>(s4);
                        most = std::max(most, engine::findPayingLines(state, lines));
                    }
                }
            }
        }
        EXPECT_EQ(largestPayableWin(bet), most) << "bet " << bet;
    }
}

TEST(Counts, LinePayFollowsThePayTable) {
    const struct {
        int winClass;
        int bet;
        LinePay pay;
    } kCases[] = {
        {12, 9, {600, 1200}},  // three Jackpot: tripled on every line, doubled by the Double
        {13, 9, {1500, 1500}}, // four Jackpot: never doubled
        {13, 5, {500, 1000}},  // the lower line is bought once, the centre doubled
        {20, 1, {2, 4}},       // Cherry 1000 on the centre line alone
    };
    for (const auto& c : kCases) {
        // least and most bound what one line of a class pays at a bet; the checks in
        // CountsNoRunCanMakeAreRefused rest on them, such as 1500 for class 13 at bet 9.
        const LinePay pay = linePayOf(c.winClass, c.bet);
        EXPECT_EQ(pay.least, c.pay.least) << winClassName(c.winClass) << " at bet " << c.bet;
        EXPECT_EQ(pay.most, c.pay.most) << winClassName(c.winClass) << " at bet " << c.bet;
    }
}

// Chunk 1 of a run at bet 9 with holds: natural, forced and held pulls, cycles.
RunCounts partOfARun() {
    const RunSpec spec{9, 6000, 4, HoldPolicy::Random, 3000};
    // The counts hold one run of chunks, with chunk 1 as both the first and last chunk, as
    // produced by runChunks.
    return {spec.seed, spec.pulls, spec.holds, spec.chunkPulls, 1, 1, {runChunks(spec, 1, 1, 1)}};
}

TEST(Counts, CountsNoRunCanMakeAreRefused) {
    const Json good = countsJson(partOfARun());
    ASSERT_NO_THROW(countsFromJson(good));
    const Json& tally = good["bets"][0];
    // pulls and the coins won at the trace's last point are captured for the rows that need them.
    const std::uint64_t pulls = tally["pulls"];
    const std::uint64_t won = tally["trace"].back()[1];
    // Without held pulls and cycles in this part, the rows that edit those figures would check
    // nothing.
    ASSERT_GT(tally["origins"][2][0].get<std::uint64_t>(), 0U) << "the part has held pulls";
    ASSERT_GT(tally["cycles"][0].get<std::uint64_t>(), 0U) << "the part has cycles";
    using Edit = std::function<void(Json&)>;
    const struct {
        const char* name;
        Edit edit;
        std::string message;
    } kCases[] = {
        {"winning pulls above pulls",
         [](Json& t) { t["origins"][0][1] = t["origins"][0][0].get<std::uint64_t>() + 1; },
         "origins[0] has more winning pulls than pulls"},
        {"a squared win of 2^63", [](Json& t) { t["origins"][0][3] = std::uint64_t{1} << 63; },
         "origins[0] has squared wins that its wins cannot give"},
        {"origins that add up to the pulls only when wrapped",
         [](Json& t) {
             // Adding 2^63 to both origins adds 2^64 in all, which in 64-bit arithmetic wraps back
             // to the old sum, so the origins must be summed without wrapping to catch it.
             for (int o : {0, 1}) {
                 t["origins"][o][0] = t["origins"][o][0].get<std::uint64_t>() + (1ULL << 63);
             }
         },
         "origins do not add up to its pulls"},
        {"a largest win no pull pays", [](Json& t) { t["largest_win"] = 100000; },
         "largest_win 100000 is more than a pull at bet 9 pays (" +
             std::to_string(largestPayableWin(9)) + ")"},
        {"a largest win below the wins of its bins", [](Json& t) { t["largest_win"] = 6; },
         "largest_win 6 is not in the highest of its bins that holds pulls"},
        {"a bin's coins its pulls cannot win",
         [](Json& t) {
             // Each pull in this bin wins at most 10 coins, so n pulls give at most 10n; 10n + 1
             // cannot be made.
             Json& bin = t["bins"][3]; // wins of 6 to 10 coins
             bin[1] = bin[0].get<std::uint64_t>() * 10 + 1;
         },
         "bins[3] holds coins that its pulls cannot win"},
        {"a class's coins its lines cannot pay",
         [](Json& t) {
             // Class 13 pays at least 1500 a line at bet 9, so one line with 1499 coins is below
             // what it can pay.
             t["classes"][13] = Json::array({1, 1499});
         },
         "classes[13] holds coins that its lines cannot pay"},
        {"a line more, its coins in range",
         [](Json& t) {
             // One more jackpot line with 600 coins, the least a line of class 12 pays at bet 9,
             // keeps the class itself in range; only the total against the origins is wrong.
             Json& jackpots = t["classes"][12];
             jackpots = Json::array(
                 {jackpots[0].get<std::uint64_t>() + 1, jackpots[1].get<std::uint64_t>() + 600});
         },
         "classes do not add up to the coins its origins won"},
        {"holds offered above pulls", [pulls](Json& t) { t["holds_offered"] = pulls + 1; },
         "holds_offered is more than its pulls"},
        {"a cycle more", [](Json& t) { t["cycles"][0] = t["cycles"][0].get<std::uint64_t>() + 1; },
         "cycles do not fit its pulls"},
        {"a cycle's bets edited",
         [](Json& t) { t["cycles"][2] = t["cycles"][2].get<std::uint64_t>() + 100; },
         "cycles hold bets that their pulls cannot make"},
        {"cycles paying more than was won", [won](Json& t) { t["cycles"][3] = won + 1; },
         "cycles paid more than its pulls won"},
        {"a trace point moved",
         [](Json& t) { t["trace"][0][0] = t["trace"][0][0].get<std::uint64_t>() + 1; },
         "trace does not follow its pulls and wins"},
        {"a trace that ends off the coins won", [won](Json& t) { t["trace"].back()[1] = won - 1; },
         "trace does not follow its pulls and wins"},
    };
    // Each row edits its own copy of the good counts, and the message must carry the "bets[0] "
    // prefix.
    for (const auto& c : kCases) {
        Json bad = good;
        c.edit(bad["bets"][0]);
        try {
            countsFromJson(bad);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "bets[0] " + c.message) << c.name;
        }
    }
    // The part has held pulls, which counts marked as never holding cannot contain.
    Json never = good;
    never["holds"] = "never";
    EXPECT_THROW(countsFromJson(never), std::invalid_argument) << "held pulls under holds never";
}

// Each part may hold what fits; their sum may not.
TEST(Counts, MergeRefusesSumsPastWhat64BitsHold) {
    // The second part copies the first but is marked as chunk 0, so the two cover different chunks
    // and may be merged.
    const RunCounts first = partOfARun();
    RunCounts second = first;
    second.firstChunk = second.lastChunk = 0;
    const struct {
        const char* figure;
        std::function<void(Tally&)> edit;
    } kCases[] = {
        {"origins", [](Tally& t) { t.origins[0].wonSquared = 1ULL << 63; }},
        {"classes", [](Tally& t) { t.classes[0].coins = 1ULL << 63; }},
        {"cycles", [](Tally& t) { t.cycles.bet = 1ULL << 63; }},
    };
    for (const auto& c : kCases) {
        NamedCounts a{"a", second};
        NamedCounts b{"b", first};
        // Each part holds 2^63 in the figure, which fits; the merged sum of 2^64 does not, and the
        // error names the later part, 'b'.
        c.edit(a.counts.runs[0]);
        c.edit(b.counts.runs[0]);
        try {
            mergeCounts({a, b});
            ADD_FAILURE() << c.figure << ": merged";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("adding the counts 'b' to those before them overflows bet 9's ") +
                          c.figure)
                << c.figure;
        }
    }
}

} // namespace
} // namespace ruftaslot::numbers
