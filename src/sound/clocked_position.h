// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

namespace ruftaslot::sound {

// Where a cue stands when only a clock tells: it runs from its start position at
// real speed, rests at its length, and keeps its place while stopped.
struct ClockedPosition {
    std::int64_t length = 0;
    std::int64_t rest = 0;
    std::int64_t startedAt = 0;
    std::int64_t startedFrom = 0;
    bool playing = false;

    std::int64_t at(std::int64_t nowMs) const {
        if (!playing) {
            return rest;
        }
        return std::min(length, startedFrom + std::max<std::int64_t>(0, nowMs - startedAt));
    }
    void play(std::int64_t nowMs, std::int64_t fromMs) {
        startedAt = nowMs;
        startedFrom = std::clamp<std::int64_t>(fromMs, 0, length);
        playing = true;
    }
    void stop(std::int64_t nowMs) {
        rest = at(nowMs);
        playing = false;
    }
};

} // namespace ruftaslot::sound
