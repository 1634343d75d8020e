// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/qt/mixer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace ruftaslot::sound {

// The mixer heard through a Qt audio output, on a thread of its own so that a busy
// user-interface thread cannot starve it. The stream holds only a few milliseconds, so
// a sound is heard soon after it starts; when nothing sounds, the stream is let run dry
// and paused, and the mixer's next "play" wakes it.
class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output();

    // Starts the stream and waits until it runs or has failed.
    void start(Mixer& mixer, const QAudioDevice& device, const QAudioFormat& format);

    bool running() const { return m_running; }
    // True while the stream is paused for want of anything to play.
    bool paused() const { return m_paused; }

    // What the stream holds, and how often it is topped up.
    static constexpr int kBufferMs = 20;
    static constexpr int kFeedMs = 4;

private:
    void wake();

    Mixer* m_mixer = nullptr;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_paused{false};
    std::mutex m_wakeMutex;
    QObject* m_context = nullptr;
    std::function<void()> m_resume;
};

} // namespace ruftaslot::sound
