// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/output.h"

#include <QAudioSink>
#include <QEventLoop>
#include <QIODevice>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <future>
#include <vector>

namespace ruftaslot::sound {

namespace {

using Steady = std::chrono::steady_clock;

// The value arrives already clamped by the mixer. UInt8 maps -1, 0 and 1 to 1, 128 and 255. Int32
// is computed in double, where 2147483647 is exact; in float it would round up to 2^31. Any other
// format writes nothing.
void writeSample(char* at, float v, QAudioFormat::SampleFormat format) {
    switch (format) {
    case QAudioFormat::UInt8: {
        const auto s = static_cast<quint8>(v * 127.0f + 128.0f);
        std::memcpy(at, &s, sizeof s);
        break;
    }
    case QAudioFormat::Int16: {
        const auto s = static_cast<qint16>(v * 32767.0f);
        std::memcpy(at, &s, sizeof s);
        break;
    }
    case QAudioFormat::Int32: {
        const auto s = static_cast<qint32>(static_cast<double>(v) * 2147483647.0);
        std::memcpy(at, &s, sizeof s);
        break;
    }
    case QAudioFormat::Float:
        std::memcpy(at, &v, sizeof v);
        break;
    default:
        break;
    }
}

// Mixes into the stream what it has room for, in the device's own format.
class Feeder {
public:
    Feeder(Mixer& mixer, const QAudioFormat& format) : m_mixer(mixer), m_format(format) {}

    // Writes what the stream has room for; false when nothing sounds, so nothing was written.
    bool feed(QAudioSink& sink, QIODevice& io) {
        // Returning false lets the timer count idle time toward a pause.
        if (!m_mixer.sounding()) {
            return false;
        }
        const int frameBytes = m_format.bytesPerFrame();
        // For example, 48 kHz stereo Int16 has 4-byte frames, so 960 free bytes give 240 frames (5
        // ms).
        const qint64 frames = frameBytes > 0 ? sink.bytesFree() / frameBytes : 0;
        // A full stream still counts as sounding, so it is not paused.
        if (frames <= 0) {
            return true;
        }
        m_mixed.resize(static_cast<std::size_t>(frames) * 2);
        m_mixer.mix(m_mixed.data(), static_cast<std::size_t>(frames));
        const int channels = m_format.channelCount();
        const int sampleBytes = m_format.bytesPerSample();
        m_bytes.resize(static_cast<std::size_t>(frames * frameBytes));
        char* at = m_bytes.data();
        for (qint64 i = 0; i < frames; ++i) {
            const float left = m_mixed[static_cast<std::size_t>(i * 2)];
            const float right = m_mixed[static_cast<std::size_t>(i * 2 + 1)];
            for (int c = 0; c < channels; ++c) {
                // Mono takes the average of both sides, the first two channels get left and right,
                // and any further channels are silent.
                const float v = channels == 1 ? (left + right) * 0.5f
                                : c == 0      ? left
                                : c == 1      ? right
                                              : 0.0f;
                writeSample(at, v, m_format.sampleFormat());
                at += sampleBytes;
            }
        }
        io.write(m_bytes.data(), static_cast<qint64>(m_bytes.size()));
        return true;
    }

private:
    Mixer& m_mixer;
    QAudioFormat m_format;
    std::vector<float> m_mixed;
    std::vector<char> m_bytes;
};

} // namespace

Output::~Output() {
    // The wake is cleared first, so a play() on another thread stops calling into this object
    // while it is being torn down.
    if (m_mixer != nullptr) {
        m_mixer->setWake(nullptr);
    }
    if (m_thread) {
        // quit() ends loop.exec() on the audio thread, and wait() joins that thread before the
        // members go.
        m_thread->quit();
        m_thread->wait();
    }
}

void Output::wake() {
    // The audio thread sets and clears the context and resume function, so both are read under the
    // same mutex.
    std::lock_guard lock(m_wakeMutex);
    if (m_context != nullptr) {
        // The call is queued on the timer, so resume runs on the audio thread, where the sink
        // lives.
        QMetaObject::invokeMethod(m_context, m_resume, Qt::QueuedConnection);
    }
}

void Output::start(Mixer& mixer, const QAudioDevice& device, const QAudioFormat& format) {
    m_mixer = &mixer;
    // The promise is shared with the thread, so it stays valid even after start() has stopped
    // waiting.
    auto started = std::make_shared<std::promise<bool>>();
    std::future<bool> result = started->get_future();
    m_thread.reset(QThread::create([this, &mixer, device, format, started] {
        Feeder feeder(mixer, format);
        QAudioSink sink(device, format);
        // bytesForDuration takes microseconds, so the stream holds 20 ms.
        sink.setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        QIODevice* io = sink.start();
        // The stream counts as running only with a device, no error and a state other than
        // stopped.
        m_running = io != nullptr && sink.error() == QAudio::NoError &&
                    sink.state() != QAudio::StoppedState;
        if (!m_running) {
            started->set_value(false);
            return;
        }
        // A later fatal or open error clears running(), but the thread and its loop keep going.
        QObject::connect(&sink, &QAudioSink::stateChanged, &sink, [this, &sink](QAudio::State) {
            if (sink.error() == QAudio::FatalError || sink.error() == QAudio::OpenError) {
                m_running = false;
            }
        });
        // The feed timer is the thread's waking point: "play" restarts it from afar.
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(kFeedMs);
        Steady::time_point lastSound = Steady::now();
        const auto pause = [&] {
            timer.stop();
            sink.suspend();
            m_paused = true;
        };
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            if (feeder.feed(sink, *io)) {
                lastSound = Steady::now();
            } else if (Steady::now() - lastSound > std::chrono::milliseconds(kBufferMs * 3)) {
                // The stream has run dry: pausing it lets the sound device idle.
                pause();
            }
        });
        // Queued from "play": a paused stream resumes and is filled at once.
        auto resume = [&] {
            // Resetting lastSound keeps the next tick from pausing at once. Feeding here fills the
            // stream without waiting for a tick, and the timer is restarted if a pause had stopped
            // it.
            if (m_paused) {
                sink.resume();
                m_paused = false;
            }
            lastSound = Steady::now();
            feeder.feed(sink, *io);
            if (!timer.isActive()) {
                timer.start();
            }
        };
        timer.start();
        {
            std::lock_guard lock(m_wakeMutex);
            // The context is published only once the timer runs, so a wake before this point posts
            // nothing.
            m_context = &timer;
            m_resume = resume;
        }
        started->set_value(true);
        QEventLoop loop;
        loop.exec();
        {
            // Clearing these before the sink and timer go out of scope means later wakes post
            // nothing.
            std::lock_guard lock(m_wakeMutex);
            m_context = nullptr;
            m_resume = nullptr;
        }
        m_running = false;
        sink.stop();
    }));
    m_thread->start();
    // The wait is capped at 2 s and its result is not used; running() reports the outcome.
    result.wait_for(std::chrono::seconds(2));
    // The wake is set only after the thread has started.
    mixer.setWake([this] { wake(); });
}

} // namespace ruftaslot::sound
