// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/cue.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ruftaslot::sound {

using engine::Cue;

// How a cue is started: on a device of `deviceType`, `file` from `from` milliseconds.
// `lengthMs` is how long the built file lasts as played, a tune's ring-out included, and
// what the silent backend gives it. The effects are made to it: the whirr long enough for
// the longest spin, the drop as long as a count-up's coins are paced.
struct CueSound {
    Cue cue;
    const char* file;
    const char* deviceType;
    std::int64_t from;
    std::int64_t lengthMs;
};

// Every reader takes the names from here: the devices' handlers, both backends, and
// the asset build, which reads each row's file name from its line, so keep one row a line.
// clang-format off
inline constexpr std::array<CueSound, 8> kCues = {{
    {Cue::Spin,      "reel.wav",     "waveaudio", 0,   4000},
    {Cue::SmallWin,  "sndtwo.dat",   "sequencer", 50,  4070},
    {Cue::BigWin,    "sndthree.dat", "sequencer", 50,  9196},
    {Cue::Jackpot,   "sndone.dat",   "sequencer", 50,  14572},
    {Cue::Drop,      "drop.wav",     "waveaudio", 0,   400},
    {Cue::NoMoney,   "sndfive.dat",  "sequencer", 475, 5710},
    {Cue::Bankrupt,  "sndfour.dat",  "sequencer", 40,  12326},
    {Cue::BestScore, "sndsix.dat",   "sequencer", 40,  11515},
}};
// clang-format on

constexpr bool cuesInOrder() {
    for (std::size_t i = 0; i < kCues.size(); ++i) {
        if (static_cast<std::size_t>(kCues[i].cue) != i) {
            return false;
        }
    }
    return true;
}
static_assert(cuesInOrder(), "kCues lists the cues in the order of Cue");

constexpr const CueSound& cueSound(Cue cue) { return kCues[static_cast<std::size_t>(cue)]; }

} // namespace ruftaslot::sound
