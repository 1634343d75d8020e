#pragma once

#include "sound/qt/pcm.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ruftaslot::sound {

// Mixes the playing voices into one stereo stream. A voice's position is the number of
// its frames consumed by mix(), so it reaches the voice's length exactly at its end.
// Starting and stopping ramp over a few milliseconds, so neither clicks. Safe to call
// from the audio thread and the UI thread at once.
class Mixer {
public:
    void add(int handle, std::shared_ptr<const Pcm> pcm);
    void play(int handle, std::int64_t fromFrame);
    void stop(int handle);
    void remove(int handle);
    std::int64_t positionFrames(int handle) const;

    // Fills `frames` interleaved stereo frames of `out`, clamped to [-1, 1].
    void mix(float* out, std::size_t frames);

    // Time from the last play() to the first of its frames being mixed, once it has been.
    std::optional<std::chrono::microseconds> lastStartDelay() const;

private:
    static constexpr std::int64_t kRamp = 128;
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        std::int64_t position = 0;
        std::int64_t rampIn = 0;
        bool playing = false;
    };
    // The last few milliseconds of a stopped voice, fading out.
    struct Tail {
        std::shared_ptr<const Pcm> pcm;
        std::int64_t position = 0;
        std::int64_t left = 0;
    };
    void fadeOut(const Voice& voice);

    mutable std::mutex m_mutex;
    std::map<int, Voice> m_voices;
    std::vector<Tail> m_tails;
    int m_startedHandle = 0;
    std::chrono::steady_clock::time_point m_startedAt;
    std::optional<std::chrono::microseconds> m_startDelay;
};

} // namespace ruftaslot::sound
