// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/outcome.h"

#include "engine/evaluation.h"
#include "engine/forced_wins.h"
#include "engine/line_table.h"

#include <algorithm>
#include <cstring>

namespace ruftaslot::engine {

namespace {

// Reel 1 drawn until it shows a stop it takes.
int drawReelOne(Draws& draws) {
    int stop = 0;
    do {
        stop = draws.below(kStops);
    } while (refusedByReelOne(stop));
    return stop;
}

// Lamps for a pull's trials, which the pull puts out before it shows anything.
struct NoLamps {
    void light(PayLine) {}
};

template <class TrialLamps> void lightLines(TrialLamps& lamps, const LineWins& lines) {
    for (int i = 0; i < lines.count; ++i) {
        lamps.light(lines.lines[static_cast<std::size_t>(i)].line);
    }
}

// What the outcome choice needs of a bet, looked up once a pull.
struct BetRules {
    const line_table::BetPays* pays;
    std::int32_t lastMultiplier; // the LineMultiplier the evaluators leave
    std::int32_t limit;          // the acceptance limit
};
// By betRow(bet): the acceptance limit of a bet below 0 is bet 0's, above 9 bet 9's.
constexpr auto kBetRules = [] {
    std::array<BetRules, line_table::kTopBet + 1> rules{};
    for (std::int32_t bet = 0; bet <= line_table::kTopBet; ++bet) {
        const auto row = static_cast<std::size_t>(bet);
        rules[row] = {&line_table::kLinePays[row], line_table::kLastMultiplier[row],
                      acceptanceLimit(bet)};
    }
    return rules;
}();

// The trials of a pull with no reel held: every reel drawn, and the stops tried at
// the bet until they pay no more than its acceptance limit. WinAmount, which the
// first trial adds to its lines' pay, is left 0.
template <class TrialLamps>
void naturalTrials(GameState& state, const line_table::BetPays& pays, std::int32_t limit,
                   Draws& draws, TrialLamps& lamps, OutcomeReport& report) {
    report.trials = 0;
    for (;;) {
        state.ReelStop1 = static_cast<std::int16_t>(drawReelOne(draws));
        std::array<int, 3> others{};
        draws.belowEach(kStops, others);
        state.ReelStop2 = static_cast<std::int16_t>(others[0]);
        state.ReelStop3 = static_cast<std::int16_t>(others[1]);
        state.ReelStop4 = static_cast<std::int16_t>(others[2]);
        const std::int32_t win =
            state.WinAmount + line_table::linesOnTheStrip(state.ReelStop1, others[0], others[1],
                                                          others[2], pays, report.trialLines);
        state.WinAmount = 0;
        lightLines(lamps, report.trialLines);
        ++report.trials;
        if (win <= limit) {
            return;
        }
    }
}

// The one trial of a pull with a reel held: the reels not held drawn in reel order,
// and the stops taken as they are. Leaves WinAmount 0.
template <class TrialLamps>
[[gnu::noinline]] void heldTrial(GameState& state, const HeldReels& held, Draws& draws,
                                 TrialLamps& lamps, OutcomeReport& report) {
    if (!held[0]) {
        state.ReelStop1 = static_cast<std::int16_t>(drawReelOne(draws));
    }
    for (int reel = 2; reel <= 4; ++reel) {
        if (!held[static_cast<std::size_t>(reel - 1)]) {
            state.stop(reel) = static_cast<std::int16_t>(draws.below(kStops));
        }
    }
    findPayingLines(state, report.trialLines);
    state.WinAmount = 0;
    lightLines(lamps, report.trialLines);
    report.trials = 1;
}

constexpr bool rowsInBetOrder() {
    for (std::size_t i = 0; i < kForcedRows.size(); ++i) {
        if (kForcedRows[i].bet != static_cast<std::int32_t>(i) + 1) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInBetOrder());

// Tests the rows in order; every row reached makes its draw first. Only the row
// of the bet can hold, so the draws of the rows before it, and after it when it
// fails, are made unread; and where its cycle test fails, its own draw too.
// Inlined into both outcome choices, as a call costs it half as much again.
[[gnu::always_inline]] inline bool forcedRowHolds(const GameState& state, Draws& draws) {
    constexpr auto kRows = static_cast<int>(kForcedRows.size());
    if (state.Bet < 1 || state.Bet > kRows) {
        draws.skip(kRows);
        return false;
    }
    const ForcedRow& row = kForcedRows[static_cast<std::size_t>(state.Bet - 1)];
    // A remainder below 0, from a count below 0, passes as a large unsigned one.
    const auto remainder = static_cast<std::uint32_t>(state.CycleBets % row.modulus);
    if (remainder >= static_cast<std::uint32_t>(row.bet)) {
        draws.skip(kRows);
        return false;
    }
    draws.skip(state.Bet - 1);
    const int drawn = draws.below(row.drawBelow);
    if (row.test == ChanceTest::EqualsOne ? drawn == 1 : drawn < 2) {
        return true;
    }
    draws.skip(kRows - state.Bet);
    return false;
}

std::optional<ForcedWin> forceWin(GameState& state, Draws& draws) {
    if (std::all_of(state.Quota.begin(), state.Quota.end(),
                    [](std::int16_t q) { return q == 0; })) {
        return std::nullopt;
    }
    int kind = 0;
    do {
        kind = draws.below(kWinKinds);
    } while (state.Quota[static_cast<std::size_t>(kind)] == 0);
    state.ReelStop4 = static_cast<std::int16_t>(draws.below(kStops));
    const int offset = draws.below(3);
    arrangeForcedWin(state, kind, offset, draws);
    return ForcedWin{kind, offset};
}

} // namespace

void arrangeForcedWin(GameState& state, int kind, int offset, Draws& draws) {
    const Arrangement& row = kArrangements[static_cast<std::size_t>(kind)];
    for (int reel = 1; reel <= 4; ++reel) {
        const Take& take = row.reels[static_cast<std::size_t>(reel - 1)];
        if (take.how == Take::How::Keep) {
            continue;
        }
        const int index = take.how == Take::How::Entry ? take.n : draws.below(take.n);
        int stop = row.entries[static_cast<std::size_t>(index)] - offset;
        // Stop -1 shows the same three cells as stop 36.
        if (stop == -1) {
            stop = 36;
        }
        state.stop(reel) = static_cast<std::int16_t>(stop);
    }
}

void Reelone(GameState& state) { state.Quota = kQuotaTable; }

OutcomeReport chooseOutcome(GameState& state, const HeldReels& held, Draws& draws, Lamps& lamps) {
    OutcomeReport report;
    chooseOutcome(state, held, draws, lamps, report);
    return report;
}

namespace {

template <class TrialLamps>
void choose(GameState& state, const HeldReels& held, Draws& draws, TrialLamps& lamps,
            OutcomeReport& report) {
    report.forced.reset();
    if (state.CycleBets > kCycleLength) {
        state.CycleBets = 0;
        state.CyclePaid = 0;
        Reelone(state);
    }
    // Every trial raises negative counters to 0 and copies Quota to QuotaCopy
    // before it is evaluated; neither draws, and after the first trial neither
    // changes anything, so it is done once before the first draw.
    for (std::size_t i = 0; i < state.Quota.size(); ++i) {
        state.Quota[i] = std::max<std::int16_t>(state.Quota[i], 0);
    }
    state.QuotaCopy = state.Quota;
    // A trial's counts off Quota are undone as soon as they are made, so of its
    // settling only the lamps and LineMultiplier stay; the win is only compared.
    const BetRules& rules = kBetRules[line_table::betRow(state.Bet)];
    state.LineMultiplier = state.Bet >= 1 ? rules.lastMultiplier : state.LineMultiplier;
    static_assert(sizeof(HeldReels) == sizeof(std::uint32_t));
    std::uint32_t heldBits = 0;
    std::memcpy(&heldBits, held.data(), sizeof heldBits);
    if (heldBits != 0) {
        heldTrial(state, held, draws, lamps, report);
        return;
    }
    naturalTrials(state, *rules.pays, rules.limit, draws, lamps, report);
    if (forcedRowHolds(state, draws)) {
        report.forced = forceWin(state, draws);
    }
}

} // namespace

void chooseOutcome(GameState& state, const HeldReels& held, Draws& draws, Lamps& lamps,
                   OutcomeReport& report) {
    choose(state, held, draws, lamps, report);
}

void chooseOutcome(GameState& state, const HeldReels& held, Draws& draws, OutcomeReport& report) {
    NoLamps none;
    choose(state, held, draws, none, report);
}

} // namespace ruftaslot::engine
