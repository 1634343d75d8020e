#pragma once

#include <cstdint>
#include <vector>

namespace ruftaslot::sound {

// Decoded sound: interleaved stereo float samples in [-1, 1] at one sample rate.
struct Pcm {
    int rate = 44100;
    std::vector<float> samples;

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size() / 2); }
    std::int64_t lengthMs() const { return rate > 0 ? frames() * 1000 / rate : 0; }
};

} // namespace ruftaslot::sound
