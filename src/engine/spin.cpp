// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/spin.h"

#include "engine/reel_strip.h"

namespace ruftaslot::engine {

BrakingSpeeds drawBrakingSpeeds(Draws& draws) {
    BrakingSpeeds speeds{};
    // Reels 2 and 3 take 100 plus a draw and reel 4 takes 150 plus a draw. Reel 1 brakes at a
    // fixed 100 (see step).
    speeds.reel2 = 100 + draws.below(200);
    speeds.reel3 = 100 + draws.below(200);
    speeds.reel4 = 150 + draws.below(200);
    return speeds;
}

Spin::Spin(const GameState& state, const HeldReels& held, Draws& draws, const ReelTops& tops)
    : m_state(state), m_draws(draws), m_tops(tops), m_speed{kFirstLapSpeeds} {
    for (std::size_t i = 0; i < 4; ++i) {
        // Motion states are 0 for the first lap, 1 for the second lap, 2 for the run onto the
        // stop, and kStopped for standing still. A held reel starts stopped, and step never moves
        // it.
        m_motion[i] = held[i] ? kStopped : 0;
    }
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
    for (std::size_t i = 0; i < 4; ++i) {
        if (m_motion[i] == kStopped) {
            continue;
        }
        const bool up = i == 3 && m_motion[i] == 2;
        m_tops[i] += up ? -m_speed[i] : m_speed[i];
    }
    if (m_phase == Phase::First) {
        for (std::size_t i = 0; i < 4; ++i) {
            // A moving reel that passes kLapMark wraps to kLapStart and enters state 1. The phase
            // stays First while any reel is still in state 0.
            if (m_motion[i] != kStopped && m_tops[i] > kLapMark) {
                m_tops[i] = kLapStart;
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
        for (std::size_t i = 0; i < 4; ++i) {
            if (m_motion[i] == kStopped || m_tops[i] <= kLapMark) {
                continue;
            }
            // Reel 4 turns back at the lap mark and runs up from there.
            m_tops[i] = i == 3 ? kLapMark : kLapStart;
            m_motion[i] = 2;
        }
        if (anyInState(1)) {
            return false;
        }
        // This is the only place a spin draws. It happens once, because the phase stays Braking
        // afterwards.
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
        // The stop check runs only in Braking, because earlier phases return while any reel is
        // still lapping. Reels 1 to 3 have reached the stop once their top runs past the target
        // going down, and reel 4 once it falls below the target going up. The top is then snapped
        // onto the target.
        const bool reached = reel == 4 ? m_tops[i] < target : m_tops[i] > target;
        if (reached) {
            m_tops[i] = target;
            m_motion[i] = kStopped;
        }
    }
    // The spin ends only when every reel is kStopped. Later calls return true at once and add no
    // step.
    m_ended = !anyInState(0) && !anyInState(1) && !anyInState(2);
    return m_ended;
}

} // namespace ruftaslot::engine
