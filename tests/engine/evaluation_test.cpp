// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <tuple>
#include <utility>

namespace ruftaslot::engine {
namespace {

// What one evaluation leaves: the total win, whether each pay line's lamp is lit, and the quota
// counters.
struct Result {
    std::int32_t win;
    bool upper, centre, lower;
    std::array<std::int16_t, kWinKinds> quota;
};

// Evaluates one arrangement on a fresh GameState and also checks that the stops are unchanged
// afterwards.
Result run(int bet, std::array<int, 4> stops) {
    GameState state;
    state.Bet = bet;
    for (int reel = 1; reel <= 4; ++reel) {
        state.stop(reel) = static_cast<std::int16_t>(stops[static_cast<std::size_t>(reel - 1)]);
    }
    Lamps lamps(state);
    runEvaluators(state, lamps);
    for (int reel = 1; reel <= 4; ++reel) {
        EXPECT_EQ(state.stop(reel), stops[static_cast<std::size_t>(reel - 1)]) << "stops restored";
    }
    return {state.WinAmount, state.LampTop != 0, state.LampCentre != 0, state.LampBottom != 0,
            state.Quota};
}

// Builds the quota a fresh state should end with: each paid kind counts down from 0, so {19, 1}
// sets slot 19 to -1 and every other slot stays 0.
std::array<std::int16_t, kWinKinds> counted(std::initializer_list<std::pair<int, int>> kinds) {
    std::array<std::int16_t, kWinKinds> quota{};
    for (auto [index, times] : kinds) {
        quota[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(-times);
    }
    return quota;
}

// Worked payouts: every row names what it shows.
TEST(Evaluation, WorkedPayouts) {
    const struct {
        const char* what;
        int bet;
        std::array<int, 4> stops;
        // The cases at bets 1, 2, 3 and 9 on stops 17,17,17,4 show the coin split: centre 100 and
        // upper 150 (250 at bet 2), lower 20 (270 at bet 3), and 810 is three coins on each line.
        Result expected;
    } kCases[] = {
        {"bet 9 at 17,17,17,4: Aces with Double, four Queens, three Bars",
         9,
         {17, 17, 17, 4},
         {810, true, true, true, counted({{0, 1}, {19, 1}, {2, 1}})}},
        {"bet 1 at 17,17,17,4: the centre line's four Queens only",
         1,
         {17, 17, 17, 4},
         {100, false, true, false, counted({{19, 1}})}},
        {"bet 9 at 0,0,0,0: four Aces, four Jackpots at -1, four Bars at -2",
         9,
         {0, 0, 0, 0},
         {1950, true, true, true, counted({{1, 1}, {13, 1}, {3, 1}})}},
        {"bet 9 at 37,37,37,37 pays as stop 0",
         9,
         {37, 37, 37, 37},
         {1950, true, true, true, counted({{1, 1}, {13, 1}, {3, 1}})}},
        {"Wild on reel 4 completes four Kings",
         1,
         {10, 10, 10, 26},
         {100, false, true, false, counted({{15, 1}})}},
        {"three Dollars with the Double pay 1110 doubled",
         1,
         {5, 5, 5, 5},
         {150, false, true, false, counted({{8, 1}})}},
        {"four Dollars need reel 4 on a Dollar",
         1,
         {7, 7, 7, 7},
         {100, false, true, false, counted({{9, 1}})}},
        {"Cherry on reel 1 alone, Aces behind it pay nothing",
         1,
         {8, 1, 1, 1},
         {2, false, true, false, counted({})}},
        {"Cherry 1011 pays nothing", 1, {8, 1, 8, 8}, {0, false, false, false, counted({})}},
        {"Cherry 1010 pays 2", 1, {8, 1, 8, 1}, {2, false, true, false, counted({})}},
        {"Cherry 1001 pays 2", 1, {8, 1, 1, 8}, {2, false, true, false, counted({})}},
        {"Bar 1100 with the Double pays 4", 1, {6, 6, 1, 5}, {4, false, true, false, counted({})}},
        {"Cross 1100 with the Double pays 12",
         1,
         {33, 33, 1, 5},
         {12, false, true, false, counted({})}},
        {"Cherry with the Double pays 4", 1, {8, 1, 1, 5}, {4, false, true, false, counted({})}},
        {"bet 0 changes nothing", 0, {17, 17, 17, 4}, {0, false, false, false, counted({})}},
        {"bet 2: upper and centre lines only",
         2,
         {17, 17, 17, 4},
         {250, true, true, false, counted({{0, 1}, {19, 1}})}},
        {"bet 3: all three lines, one coin each",
         3,
         {17, 17, 17, 4},
         {270, true, true, true, counted({{0, 1}, {19, 1}, {2, 1}})}},
        {"line values outside every list match nothing",
         9,
         {-3, -3, -3, -3},
         {0, false, false, false, counted({})}},
        {"stops far outside the strip",
         9,
         {1000, -1000, 500, -500},
         {0, false, false, false, counted({})}},
    };
    // Each field is checked on its own, so a failing case names every part that differs.
    for (const auto& c : kCases) {
        const Result got = run(c.bet, c.stops);
        EXPECT_EQ(got.win, c.expected.win) << c.what;
        EXPECT_EQ(got.upper, c.expected.upper) << c.what;
        EXPECT_EQ(got.centre, c.expected.centre) << c.what;
        EXPECT_EQ(got.lower, c.expected.lower) << c.what;
        EXPECT_EQ(got.quota, c.expected.quota) << c.what;
    }
}

// The multiplier is the number of coins on the line; each bet from 1 to 9 pays
// four Aces on the upper line (stop 0) with the coins that line carries.
TEST(Evaluation, LineMultiplierFollowsTheCoinsOnEachLine) {
    // Coins go to centre, upper and lower in turn, so bet 5 puts 2, 2 and 1 on them and the upper
    // line carries 2; four Aces there pay 100 a coin.
    const int upperCoins[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    for (int bet = 0; bet <= 9; ++bet) {
        GameState state;
        state.Bet = bet;
        state.ReelStop1 = state.ReelStop2 = state.ReelStop3 = state.ReelStop4 = 20; // Ace up top
        Lamps lamps(state);
        // Only the Ace evaluator runs, so nothing else can add to the win.
        evaluate(Symbol::Ace, state, lamps);
        EXPECT_EQ(state.WinAmount, upperCoins[bet] * 100) << "bet " << bet;
    }
}

// WinAmount starts at 7 and each run adds the centre line's four Kings, 100, giving 207; quota
// slot 15, the Kings', drops by one per run to -2.
TEST(Evaluation, WinsAddUpAndAreNeverCleared) {
    GameState state;
    state.Bet = 1;
    state.WinAmount = 7;
    state.ReelStop1 = state.ReelStop2 = state.ReelStop3 = state.ReelStop4 = 10; // Kings, centre
    Lamps lamps(state);
    runEvaluators(state, lamps);
    runEvaluators(state, lamps);
    EXPECT_EQ(state.WinAmount, 7 + 2 * 100);
    EXPECT_EQ(state.Quota[15], -2);
}

// runEvaluators tests each line against the symbol on reel 1 only; it must leave
// exactly what the ten evaluators called in order leave. Returns what differs.
std::string differenceFromTenInOrder(int bet, std::array<int, 4> stops) {
    GameState one;
    one.Bet = bet;
    // An odd starting multiplier shows whether both paths leave it the same.
    one.LineMultiplier = 99;
    for (int reel = 1; reel <= 4; ++reel) {
        one.stop(reel) = static_cast<std::int16_t>(stops[static_cast<std::size_t>(reel - 1)]);
    }
    // The copy makes both states start alike, so any difference comes from the two paths.
    GameState ten = one;
    Lamps lampsOne(one);
    Lamps lampsTen(ten);
    LineWins wins;
    runEvaluators(one, lampsOne, &wins);
    for (Symbol symbol : kEvaluationOrder) {
        evaluate(symbol, ten, lampsTen);
    }
    // The recorded line wins must add up to the whole win, which starts at 0 here.
    std::int32_t sum = 0;
    bool inOrder = true;
    std::ptrdiff_t lastRank = -1;
    for (int i = 0; i < wins.count; ++i) {
        const LineWin& line = wins.lines[static_cast<std::size_t>(i)];
        sum += line.amount;
        const auto rank = std::find(kEvaluationOrder.begin(), kEvaluationOrder.end(), line.symbol) -
                          kEvaluationOrder.begin();
        // Line wins must come in evaluation order; equal ranks, one symbol paying on several
        // lines, are allowed.
        inOrder = inOrder && rank >= lastRank;
        lastRank = rank;
    }
    // Fields are checked in this order, and only the first one that differs is named.
    const char* what = one.WinAmount != ten.WinAmount             ? "WinAmount"
                       : one.Quota != ten.Quota                   ? "Quota"
                       : one.LineMultiplier != ten.LineMultiplier ? "LineMultiplier"
                       : std::tie(one.LampTop, one.LampCentre, one.LampBottom) !=
                               std::tie(ten.LampTop, ten.LampCentre, ten.LampBottom)
                           ? "lamps"
                       : std::tie(one.ReelStop1, one.ReelStop2, one.ReelStop3, one.ReelStop4) !=
                               std::tie(ten.ReelStop1, ten.ReelStop2, ten.ReelStop3, ten.ReelStop4)
                           ? "stops"
                       : sum != one.WinAmount ? "line wins' sum"
                       : !inOrder             ? "line wins' order"
                                              : nullptr;
    if (what == nullptr) {
        return {};
    }
    return std::string(what) + " differs at bet " + std::to_string(bet) + ", stops " +
           std::to_string(stops[0]) + "," + std::to_string(stops[1]) + "," +
           std::to_string(stops[2]) + "," + std::to_string(stops[3]);
}

// Every combination of in-strip stops at the full bet of 9; the first difference stops the test.
TEST(Evaluation, RunOfTenActsAsTheTenCalledInOrderOnEveryArrangementAtBetNine) {
    for (int s1 = 0; s1 < kStops; ++s1) {
        for (int s2 = 0; s2 < kStops; ++s2) {
            for (int s3 = 0; s3 < kStops; ++s3) {
                for (int s4 = 0; s4 < kStops; ++s4) {
                    const std::string difference = differenceFromTenInOrder(9, {s1, s2, s3, s4});
                    ASSERT_TRUE(difference.empty()) << difference;
                }
            }
        }
    }
}

TEST(Evaluation, RunOfTenActsAsTheTenCalledInOrderForAnyBetAndStrayStops) {
    // The fixed seed makes the same 200000 cases run each time; bets -1 and 10 and stops -4 to 41
    // reach past both ends of bets 0 to 9 and of the strip's stops.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> bet(-1, 10);
    std::uniform_int_distribution<int> stop(-4, 41);
    for (int i = 0; i < 200000; ++i) {
        const std::string difference = differenceFromTenInOrder(
            bet(random), {stop(random), stop(random), stop(random), stop(random)});
        ASSERT_TRUE(difference.empty()) << difference;
    }
    // The int16 extremes of the stop fields.
    const std::string extremes = differenceFromTenInOrder(9, {-32768, 32767, -32768, 32767});
    EXPECT_TRUE(extremes.empty()) << extremes;
}

TEST(Evaluation, LineWinsNameTheSymbolPatternAndAmountOfEachPayingLine) {
    GameState state;
    state.Bet = 9;
    // At stop 6 the reels show Dollar, Bar, Dollar from the top, reel 4 the Double
    // symbol on the lower line. Bar settles before Dollar.
    state.ReelStop1 = state.ReelStop2 = state.ReelStop3 = 6;
    state.ReelStop4 = 6;
    Lamps lamps(state);
    LineWins wins;
    runEvaluators(state, lamps, &wins);
    // Three lines pay, recorded with Bar first because Bar comes before Dollar in the evaluation
    // order.
    ASSERT_EQ(wins.count, 3);
    EXPECT_EQ(wins.lines[0].symbol, Symbol::Bar);
    EXPECT_EQ(wins.lines[0].line, PayLine::Centre);
    EXPECT_EQ(wins.lines[0].pattern, 0b1111);
    EXPECT_EQ(wins.lines[0].amount, 150);
    EXPECT_EQ(wins.lines[0].quotaIndex, 3);
    EXPECT_EQ(wins.lines[1].symbol, Symbol::Dollar);
    EXPECT_EQ(wins.lines[1].line, PayLine::Upper);
    EXPECT_EQ(wins.lines[1].pattern, 0b1111);
    EXPECT_EQ(wins.lines[2].symbol, Symbol::Dollar);
    EXPECT_EQ(wins.lines[2].line, PayLine::Lower);
    EXPECT_EQ(wins.lines[2].pattern, 0b1110);
    // The lower line pays three coins times 75, doubled, which is 450; adding the centre's 150 and
    // the upper line's 300 gives 900.
    EXPECT_EQ(wins.lines[2].amount, 3 * 75 * 2);
    EXPECT_EQ(state.WinAmount, 150 + 300 + 450);
}

} // namespace
} // namespace ruftaslot::engine

namespace ruftaslot::engine {
namespace {

// The one-pass run leaves exactly what the ten evaluators run in turn leave, for
// every bet, on stops inside, at the edges of and far outside the strip.
TEST(Evaluation, OnePassRunEqualsTheTenInTurn) {
    // A linear congruential step from a fixed start makes the 200000 rounds repeatable; the shift
    // by 8 drops its low 8 bits.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525U + 1013904223U;
        return seed >> 8;
    };
    for (int round = 0; round < 200000; ++round) {
        GameState a;
        a.Bet = static_cast<std::int32_t>(next() % 11);
        a.LineMultiplier = 7;
        for (int reel = 1; reel <= 4; ++reel) {
            const std::uint32_t r = next();
            // One stop in eight lies far outside the strip, from -1000 to 1000; the rest run from
            // -2 to 39, just past each end.
            a.stop(reel) = static_cast<std::int16_t>(
                r % 8 == 0 ? static_cast<int>(r >> 4) % 2001 - 1000 : static_cast<int>(r % 42) - 2);
        }
        // Quotas start anywhere from -2 to 2, so both paths must also agree when counting from a
        // non-zero start.
        for (auto& q : a.Quota) {
            q = static_cast<std::int16_t>(next() % 5) - 2;
        }
        // b is a copy of a, so both paths start from the same state.
        GameState b = a;
        Lamps lampsA(a);
        Lamps lampsB(b);
        for (Symbol symbol : kEvaluationOrder) {
            evaluate(symbol, a, lampsA);
        }
        runEvaluators(b, lampsB);
        ASSERT_EQ(a.WinAmount, b.WinAmount) << "round " << round;
        ASSERT_EQ(a.Quota, b.Quota) << "round " << round;
        ASSERT_EQ(a.LineMultiplier, b.LineMultiplier) << "round " << round;
        ASSERT_EQ(std::make_tuple(a.LampTop, a.LampCentre, a.LampBottom),
                  std::make_tuple(b.LampTop, b.LampCentre, b.LampBottom))
            << "round " << round;
        ASSERT_EQ(std::make_tuple(a.ReelStop1, a.ReelStop2, a.ReelStop3, a.ReelStop4),
                  std::make_tuple(b.ReelStop1, b.ReelStop2, b.ReelStop3, b.ReelStop4));
    }
}

} // namespace
} // namespace ruftaslot::engine
