#pragma once

#include "engine/machine.h"
#include "engine/pull_core.h"

#include <array>

namespace ruftaslot::engine {

// The PULL button's handler on the machine window: the pull core decides, and this
// shows what it decided, in the order of the pull's steps. begin() starts the spin
// effect, chooses the outcome and darkens the arrows; step() moves the reel
// pictures one step of the spin; finish() ends the spin effect, lights the arrows
// of the paying lines, announces a win and arms the count-up, shows the bet
// cleared, hides or offers the Hold buttons and disables PULL.
class PullSequence {
public:
    explicit PullSequence(const Machine& machine)
        : m_machine(machine), m_core(machine.state, machine.draws, machine.lamps) {}

    // Starts a pull; false (and nothing done) when no coin is bet.
    bool begin();
    // One step of the spin; true once the reels stand.
    bool step();
    void finish();
    // Ends a pull under way at once, for a window that is closing: the spin runs to
    // its end unseen, the spin effect stops, and the core settles the win for the
    // count-up to pay; no reel, arrow, label or tune shows it.
    void settle();

    bool spinning() const { return m_core.spin() != nullptr && !m_finished; }

private:
    void showReels();

    Machine m_machine;
    PullCore m_core;
    // The reels a screen reader has been told are spinning and not yet where they stopped.
    std::array<bool, 4> m_undescribed{};
    bool m_finished = false;
};

} // namespace ruftaslot::engine
