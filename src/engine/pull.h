#pragma once

#include "engine/machine.h"
#include "engine/outcome.h"
#include "engine/spin.h"
#include "sound/cues.h"

#include <optional>

namespace ruftaslot::engine {

// The PULL button's handler, cut where the reels turn so a display can show the
// spin at its own pace: begin() runs up to the spin, step() moves the reels once,
// finish() evaluates, announces a win, arms the count-up, clears the bet and may
// offer the Hold buttons. run() does it all at once.
class PullSequence {
public:
    explicit PullSequence(const Machine& machine) : m_machine(machine) {}

    // Starts a pull; false (and nothing done) when no coin is bet.
    bool begin();
    // One step of the spin; true once the reels stand.
    bool step();
    void finish();
    // A whole pull at once; false when no coin is bet.
    bool run();

    bool spinning() const { return m_spin.has_value() && !m_finished; }
    const Spin* spin() const { return m_spin ? &*m_spin : nullptr; }
    const OutcomeReport& outcome() const { return m_outcome; }
    bool holdsOffered() const { return m_holdsOffered; }

private:
    Machine m_machine;
    std::optional<Spin> m_spin;
    OutcomeReport m_outcome;
    bool m_holdsOffered = false;
    bool m_finished = false;
};

// Win announcement: the tune a win of this size starts, if any, and its file name
// (nullptr for none).
std::optional<sound::Cue> winCue(std::int32_t win);
const char* winTune(std::int32_t win);

} // namespace ruftaslot::engine
