#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ruftaslot::sound {

// Decoded sound: interleaved stereo 16-bit samples at one sample rate. Sixteen bits halve
// what the cache of the wave files holds, and are what the output takes anyway.
struct Pcm {
    static constexpr float kScale = 32767.0f;

    int rate = 44100;
    std::vector<std::int16_t> samples;

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size() / 2); }
    std::int64_t lengthMs() const { return rate > 0 ? frames() * 1000 / rate : 0; }
    float at(std::size_t i) const { return static_cast<float>(samples[i]) / kScale; }

    // From interleaved stereo floats in [-1, 1]; anything beyond is clamped.
    static Pcm fromFloat(int rate, const std::vector<float>& stereo) {
        Pcm pcm;
        pcm.rate = rate;
        pcm.samples.resize(stereo.size());
        std::transform(stereo.begin(), stereo.end(), pcm.samples.begin(), [](float s) {
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kScale));
        });
        return pcm;
    }
};

} // namespace ruftaslot::sound
