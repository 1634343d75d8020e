// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pull_core.h"

namespace ruftaslot::engine {

std::optional<Cue> winCue(std::int32_t win) {
    // Most wins start no tune: they are told apart first.
    if (win <= 60) {
        return std::nullopt;
    }
    if (win <= 150) {
        return Cue::SmallWin;
    }
    return win <= 290 ? Cue::BigWin : Cue::Jackpot;
}

bool drawHoldOffer(Draws& draws) { return draws.below(12) < 5; }

namespace {

// The four stops as one number, to compare at a glance.
std::uint64_t stopsOf(const GameState& state) {
    const auto bits = [](std::int16_t stop) {
        return std::uint64_t{static_cast<std::uint16_t>(stop)};
    };
    return bits(state.ReelStop1) | bits(state.ReelStop2) << 16 | bits(state.ReelStop3) << 32 |
           bits(state.ReelStop4) << 48;
}

} // namespace

bool PullCore::begin(const HeldReels& held) {
    if (!choose(held)) {
        return false;
    }
    if (!m_result.outcome.forced) {
        m_trialStops = stopsOf(m_state);
        m_trialBet = m_state.Bet;
    }
    return true;
}

bool PullCore::choose(const HeldReels& held) {
    if (!betPlaced(m_state)) {
        return false;
    }
    m_held = held;
    m_spin.reset();
    chooseOutcome(m_state, held, m_draws, m_result.outcome);
    // The pull starts dark.
    m_state.LampTop = m_state.LampCentre = m_state.LampBottom = kFalse;
    return true;
}

Spin& PullCore::startSpin(const ReelTops& tops) {
    return m_spin.emplace(m_state, m_held, m_draws, tops);
}

void PullCore::skipSpin() { m_draws.skip(kBrakingDraws); }

const PullResult& PullCore::finish() {
    // The standing trial was evaluated on these very stops at this bet, unless a
    // forced win moved the reels; its lines are then the final ones.
    return settle(!m_result.outcome.forced && m_trialStops == stopsOf(m_state) &&
                  m_trialBet == m_state.Bet);
}

const PullResult& PullCore::settle(bool asTried) {
    LineWins& lines = m_result.lines;
    if (asTried) {
        const LineWins& tried = m_result.outcome.trialLines;
        lines.count = tried.count;
        for (int i = 0; i < tried.count; ++i) {
            lines.lines[static_cast<std::size_t>(i)] = tried.lines[static_cast<std::size_t>(i)];
        }
        // The trial left LineMultiplier as settling its lines leaves it, at the same bet.
        payLines(m_state, m_lamps, lines);
    } else {
        payingLines(m_state, lines);
        settleLines(m_state, m_lamps, lines);
    }
    m_result.win = m_state.WinAmount;
    m_result.tune = winCue(m_state.WinAmount);
    if (m_state.WinAmount > 0) {
        addCoins(m_state.CyclePaid, m_state.WinAmount);
        m_state.WinShowing = kTrue;
    }
    m_state.Bet = 0;
    m_result.holdsOffered = m_state.WinAmount == 0 && drawHoldOffer(m_draws);
    return m_result;
}

const PullResult* PullCore::atOnce(const HeldReels& held) {
    if (!choose(held)) {
        return nullptr;
    }
    skipSpin();
    // Nothing moved the reels since the trial but a forced win.
    return &settle(!m_result.outcome.forced);
}

} // namespace ruftaslot::engine
