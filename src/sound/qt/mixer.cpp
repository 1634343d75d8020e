#include "sound/qt/mixer.h"

#include <algorithm>

namespace ruftaslot::sound {

void Mixer::add(int handle, std::shared_ptr<const Pcm> pcm) {
    std::lock_guard lock(m_mutex);
    m_voices[handle] = Voice{std::move(pcm), 0, 0, false};
}

void Mixer::fadeOut(const Voice& voice) {
    if (voice.playing && voice.position < voice.pcm->frames()) {
        m_tails.push_back(Tail{voice.pcm, voice.position, kRamp});
    }
}

void Mixer::play(int handle, std::int64_t fromFrame) {
    std::lock_guard lock(m_mutex);
    auto found = m_voices.find(handle);
    if (found == m_voices.end()) {
        return;
    }
    Voice& voice = found->second;
    fadeOut(voice);
    voice.position = std::clamp<std::int64_t>(fromFrame, 0, voice.pcm->frames());
    voice.rampIn = voice.position > 0 ? kRamp : 0;
    voice.playing = true;
    m_startedHandle = handle;
    m_startedAt = std::chrono::steady_clock::now();
    m_startDelay.reset();
}

void Mixer::stop(int handle) {
    std::lock_guard lock(m_mutex);
    auto found = m_voices.find(handle);
    if (found != m_voices.end()) {
        fadeOut(found->second);
        found->second.playing = false;
    }
}

void Mixer::remove(int handle) {
    std::lock_guard lock(m_mutex);
    auto found = m_voices.find(handle);
    if (found != m_voices.end()) {
        fadeOut(found->second);
        m_voices.erase(found);
    }
}

std::int64_t Mixer::positionFrames(int handle) const {
    std::lock_guard lock(m_mutex);
    auto found = m_voices.find(handle);
    return found == m_voices.end() ? 0 : found->second.position;
}

std::optional<std::chrono::microseconds> Mixer::lastStartDelay() const {
    std::lock_guard lock(m_mutex);
    return m_startDelay;
}

void Mixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    const auto wanted = static_cast<std::int64_t>(frames);
    std::lock_guard lock(m_mutex);
    for (auto& [handle, voice] : m_voices) {
        if (!voice.playing) {
            continue;
        }
        const std::int64_t count = std::min(wanted, voice.pcm->frames() - voice.position);
        const std::int16_t* in = voice.pcm->samples.data() + voice.position * 2;
        for (std::int64_t i = 0; i < count; ++i) {
            float gain = 1.0f / Pcm::kScale;
            if (voice.rampIn > 0) {
                gain *= 1.0f - static_cast<float>(voice.rampIn) / kRamp;
                --voice.rampIn;
            }
            out[i * 2] += in[i * 2] * gain;
            out[i * 2 + 1] += in[i * 2 + 1] * gain;
        }
        if (count > 0 && handle == m_startedHandle && !m_startDelay) {
            m_startDelay = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - m_startedAt);
        }
        voice.position += std::max<std::int64_t>(0, count);
    }
    for (Tail& tail : m_tails) {
        const std::int64_t count =
            std::min({wanted, tail.left, tail.pcm->frames() - tail.position});
        const std::int16_t* in = tail.pcm->samples.data() + tail.position * 2;
        for (std::int64_t i = 0; i < count; ++i) {
            const float gain = static_cast<float>(tail.left - i) / kRamp / Pcm::kScale;
            out[i * 2] += in[i * 2] * gain;
            out[i * 2 + 1] += in[i * 2 + 1] * gain;
        }
        tail.position += count;
        tail.left = count < wanted ? 0 : tail.left - count;
    }
    std::erase_if(m_tails, [](const Tail& tail) { return tail.left <= 0; });
    for (std::size_t i = 0; i < frames * 2; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace ruftaslot::sound
