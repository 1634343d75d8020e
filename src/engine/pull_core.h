// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/cue.h"
#include "engine/draws.h"
#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "engine/holds.h"
#include "engine/lamps.h"
#include "engine/outcome.h"
#include "engine/spin.h"

#include <cstdint>
#include <optional>

namespace ruftaslot::engine {

// Win announcement: the tune a win of this size starts, if any.
std::optional<Cue> winCue(std::int32_t win);

// The draw after a losing pull that offers the Hold buttons: below 12, less than 5.
bool drawHoldOffer(Draws& draws);

// What a pull decided, for whoever shows or counts it.
struct PullResult {
    OutcomeReport outcome;
    std::int32_t win = 0;      // also left in WinAmount, for the count-up
    LineWins lines;            // the paying lines, in the order their lamps lit
    std::optional<Cue> tune;   // the win tune, if any
    bool holdsOffered = false; // the Hold buttons are offered for the next pull
};

// The rules of a pull, on GameState and the draws alone; the machine window, the
// simulator and the benchmarks all pull through it, and what it decides is the
// same whether or not anything is shown. In order: begin() chooses the outcome and
// puts the lamp flags out; the spin is stepped from where the reels stand, or
// skipped by a caller that shows no reels (it makes the same draws); finish()
// evaluates the final stops (lamp flags lit, Quota counted, the win in WinAmount),
// adds a win to CyclePaid and sets WinShowing, clears the bet, and makes the
// hold-offer draw after a losing pull. One core serves pull after pull.
class PullCore {
public:
    PullCore(GameState& state, Draws& draws, Lamps& lamps)
        : m_state(state), m_draws(draws), m_lamps(lamps) {}

    // A pull starts only on a bet.
    static bool betPlaced(const GameState& state) { return state.Bet != 0; }

    // Chooses the outcome with these reels held and puts the lamp flags out; does
    // nothing and returns false when no coin is bet.
    bool begin(const HeldReels& held);
    // The spin from these tops, after begin(); step it until it ends.
    Spin& startSpin(const ReelTops& tops);
    // The spin's draws without its steps, after begin().
    void skipSpin();
    // The end of the pull, once the spin has ended or been skipped.
    const PullResult& finish();
    // A whole pull with no reels shown: begin, the spin skipped, finish; nullptr
    // when no coin is bet.
    const PullResult* atOnce(const HeldReels& held);

    // The spin of this pull once started, else nullptr.
    Spin* spin() { return m_spin ? &*m_spin : nullptr; }
    const Spin* spin() const { return m_spin ? &*m_spin : nullptr; }

private:
    // begin() without noting the trial's stops; inlined, as settle() is, into
    // the pull at once that the simulator makes millions of times.
    [[gnu::always_inline]] inline bool choose(const HeldReels& held);
    // finish(), told whether the stops and bet are the standing trial's.
    [[gnu::always_inline]] inline const PullResult& settle(bool asTried);

    GameState& m_state;
    Draws& m_draws;
    Lamps& m_lamps;
    HeldReels m_held{};
    std::optional<Spin> m_spin;
    PullResult m_result;
    // What the standing trial was evaluated on.
    std::uint64_t m_trialStops = 0;
    std::int32_t m_trialBet = 0;
};

} // namespace ruftaslot::engine
