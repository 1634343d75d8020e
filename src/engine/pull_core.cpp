#include "engine/pull_core.h"

namespace ruftaslot::engine {

const char* winTune(std::int32_t win) {
    if (win > 290) {
        return "sndone.dat";
    }
    if (win > 150) {
        return "sndthree.dat";
    }
    if (win > 60) {
        return "sndtwo.dat";
    }
    return nullptr;
}

bool drawHoldOffer(Draws& draws) { return draws.below(12) < 5; }

bool PullCore::begin(const HeldReels& held) {
    if (!betPlaced(m_state)) {
        return false;
    }
    m_held = held;
    m_result.outcome = chooseOutcome(m_state, held, m_draws, m_lamps);
    // The trials may have lit lamps; the pull starts dark.
    m_state.LampTop = m_state.LampCentre = m_state.LampBottom = kFalse;
    return true;
}

Spin& PullCore::startSpin(const ReelTops& tops) {
    return m_spin.emplace(m_state, m_held, m_draws, tops);
}

void PullCore::skipSpin() { drawBrakingSpeeds(m_draws); }

const PullResult& PullCore::finish() {
    runEvaluators(m_state, m_lamps, &m_result.lines);
    m_result.win = m_state.WinAmount;
    m_result.tune = winTune(m_state.WinAmount);
    if (m_state.WinAmount > 0) {
        addCoins(m_state.CyclePaid, m_state.WinAmount);
        m_state.WinShowing = kTrue;
    }
    m_state.Bet = 0;
    m_result.holdsOffered = m_state.WinAmount == 0 && drawHoldOffer(m_draws);
    return m_result;
}

PullResult pullAtOnce(GameState& state, const HeldReels& held, Draws& draws, Lamps& lamps) {
    PullCore pull(state, draws, lamps);
    if (!pull.begin(held)) {
        return {};
    }
    pull.skipSpin();
    return pull.finish();
}

} // namespace ruftaslot::engine
