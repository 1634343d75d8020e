// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/mixer.h"

#include <algorithm>

namespace ruftaslot::sound {

// Any voice already under this handle is replaced without a tail being taken. The new one stays
// silent at frame 0 until play().
void Mixer::add(int handle, std::shared_ptr<Source> source) {
    std::lock_guard lock(m_mutex);
    m_voices[handle] = Voice{std::move(source), 0, 0, false};
}

// The caller holds m_mutex. This takes the next kRamp (128) frames from the source's read point
// and scales them linearly down to silence. The voice's position is not advanced, because every
// caller then seeks the source again (play), stops the voice (stop) or erases it (remove). A voice
// that is not playing, or has reached its end, leaves no tail.
void Mixer::fadeOut(Voice& voice) {
    if (!voice.playing || voice.position >= voice.source->frames()) {
        return;
    }
    // The tail is taken now, so the source is free to start again at once.
    Tail tail;
    tail.samples.resize(kRamp * 2);
    voice.source->render(tail.samples.data(), kRamp);
    // Frame i gets (128 - i) / 128: frame 0 is at full gain, frame 64 at half and frame 127 at
    // 1/128, so the tail never ends on a jump.
    for (std::int64_t i = 0; i < kRamp; ++i) {
        const float gain = static_cast<float>(kRamp - i) / kRamp;
        tail.samples[static_cast<std::size_t>(i * 2)] *= gain;
        tail.samples[static_cast<std::size_t>(i * 2 + 1)] *= gain;
    }
    m_tails.push_back(std::move(tail));
}

void Mixer::play(int handle, std::int64_t fromFrame) {
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_voices.find(handle);
        if (found == m_voices.end()) {
            return;
        }
        Voice& voice = found->second;
        fadeOut(voice);
        // A frame past the end puts the voice at its end. mix() then renders nothing from it, and
        // sounding() counts it as finished.
        voice.position = std::clamp<std::int64_t>(fromFrame, 0, voice.source->frames());
        // The seek is needed because fadeOut has just read ahead of the old position.
        voice.source->seek(voice.position);
        // A start in the middle of a sound ramps in over 128 frames. A start from frame 0 begins
        // at full gain.
        voice.rampIn = voice.position > 0 ? kRamp : 0;
        voice.playing = true;
        m_startedHandle = handle;
        m_startedAt = std::chrono::steady_clock::now();
        // Clearing the delay lets mix() measure it again, on the first frames of this handle.
        m_startDelay.reset();
        // The wake function is copied under the lock but called after the lock is released, so it
        // may take its own locks without holding the mixer's.
        wake = m_wake;
    }
    if (wake) {
        wake();
    }
}

void Mixer::stop(int handle) {
    std::lock_guard lock(m_mutex);
    auto found = m_voices.find(handle);
    if (found != m_voices.end()) {
        fadeOut(found->second);
        // The position is kept, so positionFrames() still reports where the voice stopped.
        found->second.playing = false;
    }
}

void Mixer::remove(int handle) {
    std::lock_guard lock(m_mutex);
    auto found = m_voices.find(handle);
    if (found != m_voices.end()) {
        fadeOut(found->second);
        // The tail holds its own samples, so it plays out after the voice and its source are gone.
        m_voices.erase(found);
    }
}

std::int64_t Mixer::positionFrames(int handle) const {
    std::lock_guard lock(m_mutex);
    auto found = m_voices.find(handle);
    // An unknown handle reads as 0.
    return found == m_voices.end() ? 0 : found->second.position;
}

bool Mixer::sounding() const {
    std::lock_guard lock(m_mutex);
    return !m_tails.empty() || std::any_of(m_voices.begin(), m_voices.end(), [](const auto& entry) {
        const Voice& voice = entry.second;
        return voice.playing && voice.position < voice.source->frames();
    });
}

void Mixer::setWake(std::function<void()> wake) {
    std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

std::optional<std::chrono::microseconds> Mixer::lastStartDelay() const {
    std::lock_guard lock(m_mutex);
    return m_startDelay;
}

void Mixer::mix(float* out, std::size_t frames) {
    // The output is zeroed before the lock is taken, so every voice and tail can be added onto it.
    std::fill(out, out + frames * 2, 0.0f);
    const auto wanted = static_cast<std::int64_t>(frames);
    std::lock_guard lock(m_mutex);
    m_scratch.resize(frames * 2);
    float* in = m_scratch.data();
    for (auto& [handle, voice] : m_voices) {
        if (!voice.playing) {
            continue;
        }
        // This is the number of frames left in the voice, capped at the request. For example, a
        // 1000-frame source at position 900 asked for 256 gives 100 frames; the other 156 stay
        // silent, and the position lands exactly on 1000.
        const std::int64_t count =
            std::max<std::int64_t>(0, std::min(wanted, voice.source->frames() - voice.position));
        voice.source->render(in, count);
        for (std::int64_t i = 0; i < count; ++i) {
            float gain = 1.0f;
            if (voice.rampIn > 0) {
                // rampIn counts down once per frame, and its count carries across calls. At 128
                // the gain is 0, at 64 it is 0.5, and once it reaches 0 the gain is 1.
                gain = 1.0f - static_cast<float>(voice.rampIn) / kRamp;
                --voice.rampIn;
            }
            out[i * 2] += in[i * 2] * gain;
            out[i * 2 + 1] += in[i * 2 + 1] * gain;
        }
        // The delay is recorded only once, when the started handle first yields frames.
        if (count > 0 && handle == m_startedHandle && !m_startDelay) {
            m_startDelay = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - m_startedAt);
        }
        voice.position += count;
    }
    for (Tail& tail : m_tails) {
        // Tails are counted in samples, not frames, hence frames * 2.
        const std::size_t count = std::min(frames * 2, tail.samples.size() - tail.at);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += tail.samples[tail.at + i];
        }
        tail.at += count;
    }
    // Finished tails are dropped here, so sounding() turns false once the last one has been heard.
    std::erase_if(m_tails, [](const Tail& tail) { return tail.at >= tail.samples.size(); });
    for (std::size_t i = 0; i < frames * 2; ++i) {
        // The sum of several voices can exceed [-1, 1], so each sample is clamped here.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace ruftaslot::sound
