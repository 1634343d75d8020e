// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ruftaslot::sound {

// Decoded sound: interleaved 16-bit samples, mono or stereo, at one sample rate. Sixteen
// bits halve what the cache of the wave files holds, and are what the output takes anyway;
// a mono sound is kept mono, and heard on both sides.
struct Pcm {
    static constexpr float kScale = 32767.0f;

    int rate = 44100;
    int channels = 2; // 1 or 2
    std::vector<std::int16_t> samples;

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
    std::int64_t lengthMs() const { return rate > 0 ? frames() * 1000 / rate : 0; }
    float at(std::size_t i) const { return static_cast<float>(samples[i]) / kScale; }

    // From interleaved floats in [-1, 1]; anything beyond is clamped.
    static Pcm fromFloat(int rate, const std::vector<float>& stereo, int channels = 2) {
        Pcm pcm;
        pcm.rate = rate;
        pcm.channels = channels;
        pcm.samples.resize(stereo.size());
        std::transform(stereo.begin(), stereo.end(), pcm.samples.begin(), [](float s) {
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kScale));
        });
        return pcm;
    }
};

} // namespace ruftaslot::sound
