#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "engine/holds.h"

#include <array>

namespace ruftaslot::forms {
class FrmRuftaSlot;
}

namespace ruftaslot::engine {

// The spin of the four reel pictures towards ReelTop of their stops, one step at
// a time: a first lap at each reel's own speed, a second at 500 twips a step, then
// braking (reels 1 to 3 run down onto their stop, reel 4 runs back up onto its).
// Held reels never move. Assumes every stop lies in 0..37.
class Spin {
public:
    Spin(GameState& state, forms::FrmRuftaSlot& form, const HeldReels& held, Draws& draws);

    // One step; returns true once every reel stands still.
    bool step();
    bool ended() const { return m_ended; }
    int steps() const { return m_steps; }

    enum class Phase { First, Second, Braking };
    Phase phase() const { return m_phase; }

private:
    int top(int reel) const;
    void setTop(int reel, int twips);
    bool anyInState(int motion) const;

    static constexpr int kLapMark = 1260;
    static constexpr int kLapStart = -42750;
    static constexpr int kStopped = 3;

    GameState& m_state;
    forms::FrmRuftaSlot& m_form;
    Draws& m_draws;
    std::array<int, 4> m_motion{};
    std::array<int, 4> m_speed{};
    Phase m_phase = Phase::First;
    int m_steps = 0;
    bool m_ended = false;
};

} // namespace ruftaslot::engine
