// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/draws.h"
#include "engine/evaluation.h"
#include "engine/forced_wins.h"
#include "engine/outcome.h"
#include "engine/reel_strip.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

namespace ruftaslot::engine {
namespace {

// The uniform number that makes below(n) return v.
double u(int v, int n) { return (v + 0.5) / n; }

// Draws that give these stops for reels 1 to 4 (none refused).
std::vector<double> stopsDraws(std::array<int, 4> stops) {
    // Each stop becomes the midpoint draw of a 38-way choice, so stop 3 gives (3 + 0.5) / 38 ≈
    // 0.092; the draws are listed in the order reels 1 to 4 are drawn.
    return {u(stops[0], 38), u(stops[1], 38), u(stops[2], 38), u(stops[3], 38)};
}

// Nine forced-row draws that all fail their chance test.
std::vector<double> rowsFailing() {
    std::vector<double> draws;
    // The draws follow the order of kForcedRows; an EqualsOne test gets value 0 and any other test
    // gets 5, each out of that row's drawBelow, which is what makes every chance test fail.
    for (const ForcedRow& row : kForcedRows) {
        draws.push_back(u(row.test == ChanceTest::EqualsOne ? 0 : 5, row.drawBelow));
    }
    return draws;
}

// The left vector is taken by value, so the caller's vector is left unchanged; this lets draw
// scripts be built as stopsDraws(...) + rowsFailing().
std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keeps the state after the pull, the report and the number of draws used, so a test can check
// that its whole script was drawn, and no more.
struct Choice {
    GameState state;
    OutcomeReport report;
    std::size_t consumed;
};

// The state is taken by value, so the caller's copy stays as it was; the Lamps are built over the
// same state before chooseOutcome runs, and held defaults to no reel held.
Choice choose(GameState state, std::vector<double> draws, HeldReels held = {}) {
    ReplayDraws replay(std::move(draws));
    Lamps lamps(state);
    OutcomeReport report = chooseOutcome(state, held, replay, lamps);
    return {state, report, replay.consumed()};
}

GameState machine(int bet, std::int32_t cycleBets) {
    GameState state;
    state.Bet = bet;
    state.CycleBets = cycleBets;
    // Reelone loads the quota table, as the first test checks, so every machine starts with the
    // full quotas.
    Reelone(state);
    return state;
}

// Sets the four stops directly and runs the evaluators, with no draws, to learn what an
// arrangement pays; after chooseOutcome the tests expect WinAmount to be 0, so wins are read
// through this helper instead.
std::int32_t winOf(int bet, std::array<int, 4> stops) {
    GameState state;
    state.Bet = bet;
    for (int reel = 1; reel <= 4; ++reel) {
        state.stop(reel) = static_cast<std::int16_t>(stops[static_cast<std::size_t>(reel - 1)]);
    }
    Lamps lamps(state);
    runEvaluators(state, lamps);
    return state.WinAmount;
}

// The first arrangement reel 1 may draw whose win with this bet matches.
std::array<int, 4> findArrangement(int bet, auto&& matches) {
    for (int a = 0; a < 38; ++a) {
        // These reel 1 stops are refused and drawn again, as the next test shows, so an
        // arrangement using them could not be scripted with one draw per reel.
        if (a == 7 || a == 12 || a == 25 || a == 27) {
            continue;
        }
        for (int b = 0; b < 38; ++b) {
            for (int c = 0; c < 38; ++c) {
                for (int d = 0; d < 38; ++d) {
                    // The search visits arrangements in order, reel 1 slowest, with at most 34 ×
                    // 38³ calls to winOf, and returns the first match.
                    if (matches(winOf(bet, {a, b, c, d}))) {
                        return {a, b, c, d};
                    }
                }
            }
        }
    }
    // The test is marked failed, but all zeros are still returned so the loop that called it keeps
    // running.
    ADD_FAILURE() << "no arrangement found";
    return {};
}

TEST(Outcome, ReeloneLoadsTheQuotaTable) {
    GameState state;
    Reelone(state);
    EXPECT_EQ(std::accumulate(state.Quota.begin(), state.Quota.end(), 0), 28);
    EXPECT_EQ(state.Quota[5], 4);
}

TEST(Outcome, DrawsReelOneAgainOnRefusedStopsThenReelsTwoToFour) {
    // Reel 1 draws 12, 7, 25 and 27 in turn, each refused, and takes 3 on the fifth draw; reels 2
    // to 4 then take 10, 20 and 30.
    const auto draws = std::vector<double>{u(12, 38), u(7, 38),  u(25, 38), u(27, 38),
                                           u(3, 38),  u(10, 38), u(20, 38), u(30, 38)} +
                       rowsFailing();
    const Choice c = choose(machine(1, 5), draws);
    EXPECT_EQ(c.state.ReelStop1, 3);
    EXPECT_EQ(c.state.ReelStop2, 10);
    EXPECT_EQ(c.state.ReelStop3, 20);
    EXPECT_EQ(c.state.ReelStop4, 30);
    // The whole script being used shows that each refusal cost exactly one draw.
    EXPECT_EQ(c.consumed, draws.size());
    EXPECT_EQ(c.report.trials, 1);
    EXPECT_FALSE(c.report.forced);
}

TEST(Outcome, HeldReelExemptsThePullFromLimitsAndForcedWins) {
    // The bet 9 row's window is open at this CycleBets, so only the held reel can explain why no
    // row is drawn.
    GameState state = machine(9, 117); // bet 9's window holds
    state.ReelStop3 = 0;
    // Reel 3 is held at stop 0, so only three draws are scripted, for reels 1, 2 and 4.
    const Choice c = choose(state, {u(0, 38), u(0, 38), u(0, 38)}, {false, false, true, false});
    // A win of 1950 is far above bet 9's limit of 90, yet it stands with no redraw: a held reel
    // skips the limits as well as the forced rows.
    EXPECT_EQ(winOf(9, {0, 0, 0, 0}), 1950);
    EXPECT_EQ((std::array<int, 4>{c.state.ReelStop1, c.state.ReelStop2, c.state.ReelStop3,
                                  c.state.ReelStop4}),
              (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(c.consumed, 3U);
    EXPECT_FALSE(c.report.forced);
    EXPECT_EQ(c.state.WinAmount, 0);
}

// A win at the limit stands; the least win above it is drawn again.
TEST(Outcome, AcceptanceLimits) {
    // Bets 1 to 3 accept wins up to 30, and bets 4 and 9 up to 90.
    const struct {
        int bet;
        std::int32_t limit;
    } kCases[] = {{1, 30}, {2, 30}, {3, 30}, {4, 90}, {9, 90}};
    for (const auto& c : kCases) {
        const auto atLimit = findArrangement(c.bet, [&](std::int32_t w) { return w == c.limit; });
        // The smallest win in the window just above the limit; it is scripted first so that the
        // first trial is refused and the at-limit arrangement is taken on the second.
        const auto above = findArrangement(
            c.bet, [&](std::int32_t w) { return w > c.limit && w <= c.limit + 10; });
        const Choice got =
            choose(machine(c.bet, 5), stopsDraws(above) + stopsDraws(atLimit) + rowsFailing());
        EXPECT_EQ(got.report.trials, 2) << "bet " << c.bet;
        EXPECT_EQ(got.state.ReelStop1, atLimit[0]) << "bet " << c.bet;
        EXPECT_EQ(got.state.ReelStop4, atLimit[3]) << "bet " << c.bet;
        EXPECT_EQ(got.state.WinAmount, 0);
    }
}

// Only the row of the bet can hold, when CycleBets mod m lies in 0..bet-1 and its
// chance draw passes; every row reached makes its draw first.
TEST(Outcome, ForcedRowWindows) {
    const struct {
        int bet;
        std::int32_t cycleBets;
        bool forced;
    } kCases[] = {{2, 31, true},          {2, 32, false},          {1, 20, true},  {1, 21, false},
                  {9, 117 * 3 + 8, true}, {9, 117 * 3 + 9, false}, {7, 105, true}, {1, -11, false},
                  {3, 47, true},          {3, 48, false}};
    for (const auto& c : kCases) {
        std::vector<double> rows;
        for (const ForcedRow& row : kForcedRows) {
            // The bet's own row gets a draw that passes its chance test (1 for EqualsOne, 0
            // otherwise), and every other row gets a failing one.
            const bool passes = row.bet == c.bet;
            rows.push_back(
                u(row.test == ChanceTest::EqualsOne ? (passes ? 1 : 0) : (passes ? 0 : 5),
                  row.drawBelow));
            // Once the row holds, no later row is reached, so the script stops there; when the
            // window is closed the passing draw is not enough, and all nine rows are still drawn.
            if (passes && c.forced) {
                break;
            }
        }
        // Kind 1 (quota > 0), reel 4 at 9, offset 1, then three entry draws.
        const std::vector<double> forced = {u(1, 20), u(9, 38), u(1, 3), u(0, 8), u(1, 8), u(2, 8)};
        const Choice got =
            choose(machine(c.bet, c.cycleBets), stopsDraws({3, 10, 20, 30}) + rows + forced);
        EXPECT_EQ(got.report.forced.has_value(), c.forced)
            << "bet " << c.bet << " cycle bets " << c.cycleBets;
        // Rows are tested in bet order, so a forced win at bet 7 uses seven row draws: 4 + 7 + 6 =
        // 17 in all.
        const std::size_t rowsDrawn = c.forced ? static_cast<std::size_t>(c.bet) : 9;
        EXPECT_EQ(got.consumed, 4 + rowsDrawn + (c.forced ? forced.size() : 0))
            << "bet " << c.bet << " cycle bets " << c.cycleBets;
    }
}

TEST(Outcome, ForcedWinSkipsEmptyQuotasAndBuildsItsRow) {
    GameState state = machine(1, 10);
    // Only kind 12 has quota left, so kind draws that land on an empty quota must be drawn again.
    state.Quota.fill(0);
    state.Quota[12] = 1;
    std::vector<double> draws = stopsDraws({3, 10, 20, 30});
    // Then draws that pick kind 0, then 5 (both empty and refused), then 12.
    draws.push_back(u(1, 2)); // row 1 holds
    // k: 0 and 5 are empty, then 12; reel 4 drawn, offset 2, reel 3 and 4 entries.
    draws = draws +
            std::vector<double>{u(0, 20), u(5, 20), u(12, 20), u(9, 38), u(2, 3), u(1, 8), u(3, 8)};
    const Choice c = choose(state, draws);
    ASSERT_TRUE(c.report.forced);
    EXPECT_EQ(c.report.forced->kind, 12);
    EXPECT_EQ(c.report.forced->offset, 2);
    // Entries 30, 1, 1, 1 less 2; stop -1 becomes 36.
    EXPECT_EQ((std::array<int, 4>{c.state.ReelStop1, c.state.ReelStop2, c.state.ReelStop3,
                                  c.state.ReelStop4}),
              (std::array<int, 4>{28, 36, 36, 36}));
    // The script has 12 draws: 4 stops, 1 row and 7 forced-win draws, and all of them are used.
    EXPECT_EQ(c.consumed, draws.size());
}

TEST(Outcome, NoForcedWinWhenEveryQuotaIsZero) {
    GameState state = machine(1, 10);
    state.Quota.fill(0);
    const Choice c = choose(state, stopsDraws({3, 10, 20, 30}) + std::vector<double>{u(1, 2)});
    EXPECT_FALSE(c.report.forced);
    EXPECT_EQ(c.state.ReelStop1, 3);
    // Four stop draws and one row draw: with every quota at zero not even one kind draw is made,
    // so the empty check comes before the drawing.
    EXPECT_EQ(c.consumed, 5U);
}

TEST(Outcome, CycleRestartsPastNineThousandBeforeTheRowsAreTested) {
    // 9001 is past 9000, so the cycle restarts before the rows are tested, which zeroes CycleBets
    // and CyclePaid and reloads the quotas.
    GameState state = machine(1, 9001);
    state.CyclePaid = 5000;
    state.Quota.fill(0);
    std::vector<double> draws = stopsDraws({3, 10, 20, 30});
    draws.push_back(u(1, 2)); // CycleBets is 0 now: row 1 holds
    // Kind 0 is drawn, which is taken at once because its quota was just reloaded; then reel 4 at
    // 0, offset 1 and two entry draws.
    draws = draws + std::vector<double>{u(0, 20), u(0, 38), u(1, 3), u(0, 8), u(0, 8)};
    const Choice c = choose(state, draws);
    EXPECT_EQ(c.state.CycleBets, 0);
    EXPECT_EQ(c.state.CyclePaid, 0);
    ASSERT_TRUE(c.report.forced);
    // The reload overwrote the zeroed quotas, and the forced win itself leaves them at the table.
    EXPECT_EQ(c.state.Quota, kQuotaTable);
}

TEST(Outcome, NegativeQuotasAreRaisedAndTheTrialLeavesQuotaAlone) {
    GameState state = machine(1, 5);
    // A negative quota is raised to 0 before the trial is evaluated.
    state.Quota[3] = -4;
    // Three Cherries on the centre line count quota 4 down in the trial.
    const Choice c = choose(state, stopsDraws({8, 8, 8, 1}) + rowsFailing());
    EXPECT_EQ(c.report.trials, 1);
    EXPECT_EQ(c.state.Quota[3], 0);
    EXPECT_EQ(c.state.Quota[4], 3);
    // QuotaCopy must match Quota after the pull.
    EXPECT_EQ(c.state.QuotaCopy, c.state.Quota);
}

// The choice a pull makes, lighting no lamp, decides as the lit one does: the same
// stops, trials, lines, forced win, state and draws, over pulls at every bet with
// and without held reels, through forced-row windows and a cycle's restart.
TEST(Outcome, AChoiceInTheDarkDecidesAsTheLitOne) {
    // Both generators have the same seed, so the two choices see the same draws as long as each
    // uses as many, which is checked after every pull.
    MersenneDraws litDraws(2026);
    MersenneDraws darkDraws(2026);
    int lit = 0;
    for (int pull = 0; pull < 4000; ++pull) {
        const int bet = 1 + pull % 9;
        // (pull × 7) mod 9020 reaches values past 9000, so some pulls restart the cycle, and bets
        // run 1 to 9 in turn.
        GameState state = machine(bet, (pull * 7) % 9020);
        // Each pull pushes a different kind's quota to −1, which also exercises raising negative
        // quotas.
        state.Quota[static_cast<std::size_t>(pull % kWinKinds)] = -1;
        const HeldReels held = {pull % 5 == 0, false, pull % 7 == 0, false};
        GameState litState = state;
        GameState darkState = state;
        Lamps lamps(litState);
        OutcomeReport litReport;
        OutcomeReport darkReport;
        chooseOutcome(litState, held, litDraws, lamps, litReport);
        // The dark call uses the overload without Lamps.
        chooseOutcome(darkState, held, darkDraws, darkReport);
        ASSERT_EQ(darkDraws.count(), litDraws.count()) << "pull " << pull;
        ASSERT_EQ(darkReport.forced.has_value(), litReport.forced.has_value()) << "pull " << pull;
        ASSERT_EQ(darkReport.trials, litReport.trials) << "pull " << pull;
        ASSERT_EQ(darkReport.trialLines.count, litReport.trialLines.count) << "pull " << pull;
        EXPECT_EQ(darkState.LampTop | darkState.LampCentre | darkState.LampBottom, kFalse);
        lit += litState.LampTop | litState.LampCentre | litState.LampBottom;
        // The lit lamps are counted and then cleared, so the remaining fields can be compared with
        // the dark state one for one.
        litState.LampTop = litState.LampCentre = litState.LampBottom = kFalse;
        ASSERT_EQ(std::tie(darkState.ReelStop1, darkState.ReelStop2, darkState.ReelStop3,
                           darkState.ReelStop4, darkState.Quota, darkState.QuotaCopy,
                           darkState.CycleBets, darkState.LineMultiplier, darkState.WinAmount),
                  std::tie(litState.ReelStop1, litState.ReelStop2, litState.ReelStop3,
                           litState.ReelStop4, litState.Quota, litState.QuotaCopy,
                           litState.CycleBets, litState.LineMultiplier, litState.WinAmount))
            << "pull " << pull;
    }
    EXPECT_NE(lit, 0); // the lit choice lit lamps on the way
}

// Every row of the forced arrangement table, at every offset and for every draw
// of its drawn reels, puts the kind's symbol on the line of the offset.
TEST(ForcedArrangements, LineTheSymbolUpOnTheChosenLine) {
    for (int kind = 0; kind < kWinKinds; ++kind) {
        const Arrangement& row = kArrangements[static_cast<std::size_t>(kind)];
        const auto symbol = static_cast<Symbol>(kind / 2);
        int drawn = 0;
        int drawSize = 1;
        // drawn counts the reels whose entry is drawn, and drawSize keeps the n of the last one,
        // so the count of combinations below assumes every drawn reel in a row has the same n.
        for (const Take& take : row.reels) {
            if (take.how == Take::How::Draw) {
                ++drawn;
                drawSize = take.n;
            }
        }
        int combinations = 1;
        for (int i = 0; i < drawn; ++i) {
            combinations *= drawSize;
        }
        for (int offset = 0; offset < 3; ++offset) {
            // Offset 0 puts the symbol on the lower line and offset 2 on the upper line.
            const int line = 2 - offset; // 0 upper, 1 centre, 2 lower
            for (int combo = 0; combo < combinations; ++combo) {
                std::vector<double> draws;
                // combo is read as a number in base drawSize, least significant digit first, with
                // one digit per drawn reel; for drawSize 8 and combo 10 the draws are 2 and then
                // 1.
                for (int i = 0, rest = combo; i < drawn; ++i, rest /= drawSize) {
                    draws.push_back(u(rest % drawSize, drawSize));
                }
                GameState state;
                state.ReelStop4 = 9; // kept by odd kinds
                ReplayDraws replay(draws);
                arrangeForcedWin(state, kind, offset, replay);
                for (int reel = 1; reel <= 4; ++reel) {
                    const int stop = state.stop(reel);
                    ASSERT_TRUE(isStop(stop)) << "kind " << kind;
                    if (row.reels[static_cast<std::size_t>(reel - 1)].how == Take::How::Keep) {
                        EXPECT_EQ(stop, 9);
                        continue;
                    }
                    const int value = stop - line;
                    const Symbol shown = cellSymbol(reel, value);
                    // In the Cross rows, cell 25 shows a Bar on reels 1 to 3 and a Wild on reel 4,
                    // as the check below expects.
                    const bool crossRowBar = (kind == 6 || kind == 7) && value == 25;
                    const bool dollarOnDouble = symbol == Symbol::Dollar && reel == 4 && value == 4;
                    if (crossRowBar) {
                        EXPECT_EQ(shown, reel == 4 ? Symbol::Wild : Symbol::Bar) << "kind " << kind;
                    } else if (!dollarOnDouble && shown != Symbol::Wild) {
                        EXPECT_EQ(shown, symbol)
                            << "kind " << kind << " offset " << offset << " reel " << reel;
                    }
                }
                // Apart from the Cross rows, the line pays the kind's symbol three or
                // four of a kind when the bet covers it.
                if (kind != 6 && kind != 7) {
                    // Bet 9 covers every line, so the chosen line is paid whichever offset was
                    // used.
                    state.Bet = 9;
                    Lamps lamps(state);
                    runEvaluators(state, lamps);
                    // Kinds come in pairs per symbol, so 2 × (kind / 2) and the index after it are
                    // that symbol's two quota counters; a sum below zero from a fresh state shows
                    // the line was counted as a win.
                    const auto three = static_cast<std::size_t>(2 * (kind / 2));
                    EXPECT_LT(state.Quota[three] + state.Quota[three + 1], 0)
                        << "kind " << kind << " offset " << offset;
                }
            }
        }
    }
}

} // namespace
} // namespace ruftaslot::engine
