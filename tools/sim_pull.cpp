// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_commands.h"

#include "engine/lamps.h"
#include "engine/pull_core.h"
#include "engine/reel_strip.h"
#include "engine/reels.h"

namespace ruftaslot::sim {

namespace {

// Where the machine window's load leaves each reel picture: at its stop, or where
// the window's design puts it when the stop is damaged.
engine::ReelTops placedTops(const engine::GameState& state) {
    // Every reel is given the window's design top, used for any reel whose stop is damaged.
    constexpr int kDesign = engine::kDesignReelTop;
    return engine::placedTops(state, {kDesign, kDesign, kDesign, kDesign});
}

} // namespace

// The pull goes through fixed steps: machineState, fillReelTop, then the placed tops, then
// PullCore begin, startSpin, stepping until done, and finish. When begin returns false, no spin
// runs: steps stays 0, the tops stay as placed and the result keeps its default.
Json pullCommand(const MachineSetup& setup, engine::Draws& draws) {
    engine::GameState state = machineState(setup);
    engine::fillReelTop(state);
    engine::ReelTops tops = placedTops(state);
    engine::Lamps lamps(state);
    const auto before = draws.count();
    engine::PullCore pull(state, draws, lamps);
    engine::PullResult result;
    int steps = 0;
    if (pull.begin(setup.held)) {
        engine::Spin& spin = pull.startSpin(tops);
        // step returns true once the spin is over, so this loop runs it to the end with no frame
        // timing.
        while (!spin.step()) {
        }
        steps = spin.steps();
        tops = spin.tops();
        // finish comes after the spin has ended, and its result supplies the forced outcome and
        // holds_offered below.
        result = pull.finish();
    }

    // forced is null unless the outcome was forced, in which case it is its kind and offset.
    Json forced = nullptr;
    if (result.outcome.forced) {
        forced =
            Json{{"kind", result.outcome.forced->kind}, {"offset", result.outcome.forced->offset}};
    }
    return Json{{"stops", stopsJson(state)},
                {"win", state.WinAmount},
                {"lamps", lampsJson(state)},
                {"quota", state.Quota},
                {"cycle_bets", state.CycleBets},
                {"cycle_paid", state.CyclePaid},
                {"forced", forced},
                {"spin_steps", steps},
                {"tops", tops},
                {"holds_offered", result.holdsOffered},
                {"draws", draws.count() - before}};
}

} // namespace ruftaslot::sim
