#include "engine/spin.h"

#include "engine/pull_core.h"
#include "engine/reel_strip.h"
#include "engine/reels.h"
#include "forms/frm_ruftaslot.h"

namespace ruftaslot::engine {

Spin::Spin(GameState& state, forms::FrmRuftaSlot& form, const HeldReels& held, Draws& draws)
    : m_state(state), m_form(form), m_draws(draws), m_speed{637, 600, 600, 737} {
    for (std::size_t i = 0; i < 4; ++i) {
        m_motion[i] = held[i] ? kStopped : 0;
        if (!held[i]) {
            m_form.Picture1[i]->setAccessibleDescription(kSpinningDescription);
        }
    }
}

int Spin::top(int reel) const { return m_form.Picture1[static_cast<std::size_t>(reel - 1)]->top(); }

void Spin::setTop(int reel, int twips) {
    m_form.Picture1[static_cast<std::size_t>(reel - 1)]->setTop(twips);
}

bool Spin::anyInState(int motion) const {
    for (int m : m_motion) {
        if (m == motion) {
            return true;
        }
    }
    return false;
}

bool Spin::step() {
    if (m_ended) {
        return true;
    }
    ++m_steps;
    // Move: reels 1 to 3 always down; reel 4 down until its second lap, then up.
    for (int reel = 1; reel <= 4; ++reel) {
        const auto i = static_cast<std::size_t>(reel - 1);
        if (m_motion[i] == kStopped) {
            continue;
        }
        const bool up = reel == 4 && m_motion[i] == 2;
        setTop(reel, top(reel) + (up ? -m_speed[i] : m_speed[i]));
    }
    if (m_phase == Phase::First) {
        for (int reel = 1; reel <= 4; ++reel) {
            const auto i = static_cast<std::size_t>(reel - 1);
            if (m_motion[i] != kStopped && top(reel) > kLapMark) {
                setTop(reel, kLapStart);
                m_motion[i] = 1;
            }
        }
        if (anyInState(0)) {
            return false;
        }
        m_speed = {500, 500, 500, 500};
        m_phase = Phase::Second;
    }
    if (m_phase == Phase::Second) {
        for (int reel = 1; reel <= 4; ++reel) {
            const auto i = static_cast<std::size_t>(reel - 1);
            if (m_motion[i] == kStopped || top(reel) <= kLapMark) {
                continue;
            }
            // Reel 4 turns back at the lap mark and runs up from there.
            setTop(reel, reel == 4 ? kLapMark : kLapStart);
            m_motion[i] = 2;
        }
        if (anyInState(1)) {
            return false;
        }
        const BrakingSpeeds braking = drawBrakingSpeeds(m_draws);
        m_speed = {100, braking.reel2, braking.reel3, braking.reel4};
        m_phase = Phase::Braking;
    }
    for (int reel = 1; reel <= 4; ++reel) {
        const auto i = static_cast<std::size_t>(reel - 1);
        const int stop = m_state.stop(reel);
        if (!isStop(stop)) {
            // Only a reel held on a damaged stop can get here; it never moved.
            m_motion[i] = kStopped;
            continue;
        }
        const int target = m_state.ReelTop[static_cast<std::size_t>(stop)];
        const bool reached = reel == 4 ? top(reel) < target : top(reel) > target;
        if (reached) {
            setTop(reel, target);
            m_motion[i] = kStopped;
            describeReel(m_state, m_form, reel);
        }
    }
    m_ended = !anyInState(0) && !anyInState(1) && !anyInState(2);
    return m_ended;
}

} // namespace ruftaslot::engine
