// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/qt/pcm.h"

#include <cstdint>
#include <memory>

namespace ruftaslot::sound {

// A sound the mixer plays: stereo frames at the mixer's rate, from a place on. Used by
// one thread at a time (the mixer's lock sees to it).
class Source {
public:
    virtual ~Source() = default;
    // Its length in frames.
    virtual std::int64_t frames() const = 0;
    // Goes to a frame from which render() goes on.
    virtual void seek(std::int64_t frame) = 0;
    // Writes `count` interleaved stereo frames in [-1, 1] and moves past them; silence
    // past the end.
    virtual void render(float* out, std::int64_t count) = 0;
};

// Decoded sound held whole in memory.
class PcmSource : public Source {
public:
    explicit PcmSource(std::shared_ptr<const Pcm> pcm) : m_pcm(std::move(pcm)) {}
    std::int64_t frames() const override { return m_pcm->frames(); }
    void seek(std::int64_t frame) override { m_at = frame; }
    void render(float* out, std::int64_t count) override {
        const int channels = m_pcm->channels;
        for (std::int64_t i = 0; i < count; ++i, ++m_at) {
            const bool inside = m_at >= 0 && m_at < m_pcm->frames();
            const auto at = static_cast<std::size_t>(m_at * channels);
            out[i * 2] = inside ? m_pcm->at(at) : 0.0f;
            out[i * 2 + 1] = inside ? m_pcm->at(at + static_cast<std::size_t>(channels - 1)) : 0.0f;
        }
    }

private:
    std::shared_ptr<const Pcm> m_pcm;
    std::int64_t m_at = 0;
};

} // namespace ruftaslot::sound
