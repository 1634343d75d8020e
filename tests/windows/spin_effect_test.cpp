// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reel_strip.h"
#include "engine/reels.h"
#include "engine/spin.h"
#include "sound/cues.h"
#include "windows/machine_window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruftaslot::windows {
namespace {

// Steps of one spin from these stops to those, braking as slowly as the draws allow.
int spinSteps(int from, int to, const engine::HeldReels& held) {
    engine::GameState state;
    engine::fillReelTop(state);
    engine::ReelTops tops{};
    tops.fill(engine::kReelTop[static_cast<std::size_t>(from)]);
    for (int reel = 1; reel <= 4; ++reel) {
        if (!held[static_cast<std::size_t>(reel - 1)]) {
            state.stop(reel) = static_cast<std::int16_t>(to);
        }
    }
    engine::ReplayDraws slowest({0.0, 0.0, 0.0});
    engine::Spin spin(state, held, slowest, tops);
    while (!spin.step()) {
    }
    return spin.steps();
}

// The spin effect is one file played once from its start while the reels turn: it must
// not fall silent before the slowest spin ends at the program's pace.
TEST(SpinEffect, LastsAsLongAsTheLongestSpin) {
    const engine::HeldReels kHolds[] = {{false, false, false, false},
                                        {false, true, true, true},
                                        {true, false, true, true},
                                        {true, true, false, true},
                                        {true, true, true, false}};
    int longest = 0;
    for (const engine::HeldReels& held : kHolds) {
        for (int from = 0; from <= 37; ++from) {
            for (int to = 0; to <= 37; ++to) {
                longest = std::max(longest, spinSteps(from, to, held));
            }
        }
    }
    // Reels 2 and 3 from stop 0 take 74 steps to their first lap, 89 to the second, and
    // at 100 twips a step 441 to brake onto stop 37.
    EXPECT_EQ(longest, 74 + 89 + 441);
    const std::int64_t longestMs = (longest * 1000 + wagering::Machine::kStepsPerSecond - 1) /
                                   wagering::Machine::kStepsPerSecond;
    EXPECT_GE(sound::cueSound(sound::Cue::Spin).lengthMs, longestMs);
}

} // namespace
} // namespace ruftaslot::windows
