// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"
#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "engine/holds.h"
#include "engine/lamps.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ruftaslot::engine {

// The quota table a payout cycle starts with; it sums to 28.
inline constexpr std::array<std::int16_t, kWinKinds> kQuotaTable = {1, 1, 1, 2, 3, 4, 2, 1, 1, 1,
                                                                    1, 2, 1, 1, 1, 1, 1, 1, 1, 1};

inline constexpr std::int32_t kCycleLength = 9000;

// A natural draw of reel 1 is drawn again while it shows one of these stops.
constexpr bool refusedByReelOne(int stop) {
    constexpr std::uint64_t kRefused = 1ULL << 12 | 1ULL << 27 | 1ULL << 7 | 1ULL << 25;
    return static_cast<unsigned>(stop) < 64 && ((kRefused >> stop) & 1U) != 0;
}

// The most a trial may pay at a bet and still stand; more is drawn again.
constexpr std::int32_t acceptanceLimit(std::int32_t bet) { return bet < 4 ? 30 : 90; }

// Loads the quota table into Quota: a payout cycle begins.
void Reelone(GameState& state);

struct ForcedWin {
    int kind = 0;   // win kind 0..19
    int offset = 0; // 0 lower line, 1 centre, 2 upper
};

struct OutcomeReport {
    std::optional<ForcedWin> forced;
    int trials = 0;
    // The lines the last trial found on its stops at the bet.
    LineWins trialLines;
};

// Sets the stops of a forced win of a kind at a line offset: reels that take a
// drawn entry draw it in reel order; stop -1 becomes 36, which shows the same cells.
void arrangeForcedWin(GameState& state, int kind, int offset, Draws& draws);

// Chooses the stops of a pull before the reels move: restarts the cycle past 9000
// coins, draws (reel 1 refusing 7, 12, 25, 27), tries each draw with the bet, draws
// again above the acceptance limit, and may build a forced win. Held reels keep
// their stops, and a pull with any held reel takes its first draw as it is.
// Expects WinAmount 0; leaves WinAmount 0, Quota as it was (negatives raised to 0)
// and QuotaCopy equal to Quota. Every stop it sets lies in 0..37.
OutcomeReport chooseOutcome(GameState& state, const HeldReels& held, Draws& draws, Lamps& lamps);
// The same, reported into a report already at hand.
void chooseOutcome(GameState& state, const HeldReels& held, Draws& draws, Lamps& lamps,
                   OutcomeReport& report);
// The same with the trials lighting no lamp, for a pull, which puts them out once
// the outcome is chosen.
void chooseOutcome(GameState& state, const HeldReels& held, Draws& draws, OutcomeReport& report);

} // namespace ruftaslot::engine
