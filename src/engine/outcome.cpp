// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/outcome.h"

#include "engine/evaluation.h"
#include "engine/forced_wins.h"
#include "engine/line_table.h"

#include <algorithm>
#include <cstring>

namespace ruftaslot::engine {

namespace {

void drawStops(GameState& state, const HeldReels& held, bool anyHeld, Draws& draws) {
    if (!anyHeld) {
        do {
            state.ReelStop1 = static_cast<std::int16_t>(draws.below(kStops));
        } while (refusedByReelOne(state.ReelStop1));
        std::array<int, 3> others{};
        draws.belowEach(kStops, others);
        state.ReelStop2 = static_cast<std::int16_t>(others[0]);
        state.ReelStop3 = static_cast<std::int16_t>(others[1]);
        state.ReelStop4 = static_cast<std::int16_t>(others[2]);
        return;
    }
    if (!held[0]) {
        do {
            state.ReelStop1 = static_cast<std::int16_t>(draws.below(kStops));
        } while (refusedByReelOne(state.ReelStop1));
    }
    for (int reel = 2; reel <= 4; ++reel) {
        if (!held[static_cast<std::size_t>(reel - 1)]) {
            state.stop(reel) = static_cast<std::int16_t>(draws.below(kStops));
        }
    }
}

bool overLimit(std::int32_t win, std::int32_t bet) { return win > acceptanceLimit(bet); }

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
bool forcedRowHolds(const GameState& state, Draws& draws) {
    constexpr auto kRows = static_cast<int>(kForcedRows.size());
    if (state.Bet < 1 || state.Bet > kRows) {
        draws.skip(kRows);
        return false;
    }
    const ForcedRow& row = kForcedRows[static_cast<std::size_t>(state.Bet - 1)];
    const std::int32_t remainder = state.CycleBets % row.modulus;
    if (remainder < 0 || remainder >= row.bet) {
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

void chooseOutcome(GameState& state, const HeldReels& held, Draws& draws, Lamps& lamps,
                   OutcomeReport& report) {
    report.forced.reset();
    report.trials = 0;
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
    static_assert(sizeof(HeldReels) == sizeof(std::uint32_t));
    std::uint32_t heldBits = 0;
    std::memcpy(&heldBits, held.data(), sizeof heldBits);
    const bool anyHeld = heldBits != 0;
    const std::size_t betRow = line_table::betRow(state.Bet);
    const line_table::BetPays& pays = line_table::kLinePays[betRow];
    // A trial's counts off Quota are undone as soon as they are made, so of its
    // settling only the lamps and LineMultiplier stay; the win is only compared.
    if (state.Bet >= 1) {
        state.LineMultiplier = line_table::kLastMultiplier[betRow];
    }
    for (;;) {
        drawStops(state, held, anyHeld, draws);
        // Stops drawn for every reel lie on the strip.
        const std::int32_t paid =
            anyHeld ? findPayingLines(state, report.trialLines)
                    : line_table::linesOnTheStrip(state.ReelStop1, state.ReelStop2, state.ReelStop3,
                                                  state.ReelStop4, pays, report.trialLines);
        const std::int32_t win = state.WinAmount + paid;
        state.WinAmount = 0;
        for (int i = 0; i < report.trialLines.count; ++i) {
            lamps.light(report.trialLines.lines[static_cast<std::size_t>(i)].line);
        }
        ++report.trials;
        if (anyHeld) {
            return;
        }
        if (!overLimit(win, state.Bet)) {
            break;
        }
    }
    if (forcedRowHolds(state, draws)) {
        report.forced = forceWin(state, draws);
    }
}

} // namespace ruftaslot::engine
