// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "engine/holds.h"

#include <array>

namespace ruftaslot::engine {

// The Top, in twips, of each reel's picture, reels 1 to 4.
using ReelTops = std::array<int, 4>;

// The braking speeds a spin draws for reels 2, 3 and 4, in that order, when its
// braking phase begins. Every spin reaches that phase exactly once, so these
// draws are all a spin ever draws.
inline constexpr int kBrakingDraws = 3;
struct BrakingSpeeds {
    int reel2;
    int reel3;
    int reel4;
};
BrakingSpeeds drawBrakingSpeeds(Draws& draws);

// Each reel's speed on a spin's first lap, in twips a step, reels 1 to 4.
inline constexpr std::array<int, 4> kFirstLapSpeeds = {637, 600, 600, 737};

// The spin of the four reels from where their pictures stand towards ReelTop of
// their stops, one step at a time: a first lap at each reel's own speed, a second
// at 500 twips a step, then braking (reels 1 to 3 run down onto their stop, reel 4
// runs back up onto its). Held reels never move. Moves numbers only; a window
// shows tops() after each step. Assumes every stop that is not held lies in 0..37.
class Spin {
public:
    Spin(const GameState& state, const HeldReels& held, Draws& draws, const ReelTops& tops);

    // One step; returns true once every reel stands still.
    bool step();
    bool ended() const { return m_ended; }
    int steps() const { return m_steps; }
    const ReelTops& tops() const { return m_tops; }
    // Whether reel 1 to 4 stands still: held, or caught on its stop.
    bool stopped(int reel) const {
        return m_motion[static_cast<std::size_t>(reel - 1)] == kStopped;
    }

    enum class Phase { First, Second, Braking };
    Phase phase() const { return m_phase; }

private:
    bool anyInState(int motion) const;

    static constexpr int kLapMark = 1260;
    static constexpr int kLapStart = -42750;
    static constexpr int kStopped = 3;

    const GameState& m_state;
    Draws& m_draws;
    ReelTops m_tops;
    std::array<int, 4> m_motion{};
    std::array<int, 4> m_speed{};
    Phase m_phase = Phase::First;
    int m_steps = 0;
    bool m_ended = false;
};

} // namespace ruftaslot::engine
