// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/qt/source.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ruftaslot::sound {

// Mixes the playing voices into one stereo stream. A voice's position is the number of
// its frames consumed by mix(), so it reaches the voice's length exactly at its end.
// Starting and stopping ramp over a few milliseconds, so neither clicks. Safe to call
// from the audio thread and the UI thread at once; a source is only ever touched under
// the mixer's lock.
class Mixer {
public:
    void add(int handle, std::shared_ptr<Source> source);
    // Starts a voice from a frame; then calls the wake function, if one is set.
    void play(int handle, std::int64_t fromFrame);
    void stop(int handle);
    void remove(int handle);
    std::int64_t positionFrames(int handle) const;
    // True while a voice plays or a stopped one is still fading.
    bool sounding() const;

    // Called after every play(), outside the lock: the output wakes to it.
    void setWake(std::function<void()> wake);

    // Fills `frames` interleaved stereo frames of `out`, clamped to [-1, 1].
    void mix(float* out, std::size_t frames);

    // Time from the last play() to the first of its frames being mixed, once it has been.
    std::optional<std::chrono::microseconds> lastStartDelay() const;

private:
    static constexpr std::int64_t kRamp = 128;
    struct Voice {
        std::shared_ptr<Source> source;
        std::int64_t position = 0;
        std::int64_t rampIn = 0;
        bool playing = false;
    };
    // The last few milliseconds of a stopped voice, faded out already.
    struct Tail {
        std::vector<float> samples;
        std::size_t at = 0;
    };
    void fadeOut(Voice& voice);

    mutable std::mutex m_mutex;
    std::map<int, Voice> m_voices;
    std::vector<Tail> m_tails;
    std::vector<float> m_scratch;
    std::function<void()> m_wake;
    int m_startedHandle = 0;
    std::chrono::steady_clock::time_point m_startedAt;
    std::optional<std::chrono::microseconds> m_startDelay;
};

} // namespace ruftaslot::sound
