#include "sound/qt/qt_audio.h"

#include "sound/clocked_position.h"
#include "sound/cues.h"
#include "sound/qt/decode.h"
#include "sound/qt/mixer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

namespace ruftaslot::sound {

namespace {

constexpr int kDefaultRate = 44100;
// Short enough that "play" is heard at once, long enough not to starve on a busy machine;
// PulseAudio under Qt 6.4 never starts a stream whose buffer is much shorter.
constexpr int kBufferMs = 100;

using PcmPtr = std::shared_ptr<const Pcm>;

// Pulled by the audio sink: mixes the voices and converts to the device's sample format.
class MixerDevice : public QIODevice {
public:
    MixerDevice(Mixer& mixer, const QAudioFormat& format) : m_mixer(mixer), m_format(format) {}
    bool isSequential() const override { return true; }
    // An endless stream: a sink stops pulling from a device that looks drained.
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override { return (1 << 20) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const int frameBytes = m_format.bytesPerFrame();
        const int channels = m_format.channelCount();
        const qint64 frames = frameBytes > 0 ? maxSize / frameBytes : 0;
        if (frames <= 0) {
            return 0;
        }
        m_mixed.resize(static_cast<std::size_t>(frames) * 2);
        m_mixer.mix(m_mixed.data(), static_cast<std::size_t>(frames));
        const int sampleBytes = m_format.bytesPerSample();
        char* at = data;
        for (qint64 i = 0; i < frames; ++i) {
            const float left = m_mixed[static_cast<std::size_t>(i * 2)];
            const float right = m_mixed[static_cast<std::size_t>(i * 2 + 1)];
            for (int c = 0; c < channels; ++c) {
                const float v = channels == 1 ? (left + right) * 0.5f
                                : c == 0      ? left
                                : c == 1      ? right
                                              : 0.0f;
                writeSample(at, v);
                at += sampleBytes;
            }
        }
        return frames * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void writeSample(char* at, float v) const {
        switch (m_format.sampleFormat()) {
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

    Mixer& m_mixer;
    QAudioFormat m_format;
    std::vector<float> m_mixed;
};

// The audio output on a thread of its own, so that a busy user-interface thread cannot
// starve it: the sink pulls from the mixer there, and the game only talks to the mixer.
class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() {
        if (m_thread) {
            m_thread->quit();
            m_thread->wait();
        }
    }

    // Starts the sink and waits until it runs or has failed.
    void start(Mixer& mixer, const QAudioDevice& device, const QAudioFormat& format) {
        auto started = std::make_shared<std::promise<bool>>();
        std::future<bool> result = started->get_future();
        m_thread.reset(QThread::create([this, &mixer, device, format, started] {
            MixerDevice source(mixer, format);
            source.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
            QAudioSink sink(device, format);
            sink.setBufferSize(format.bytesForDuration(kBufferMs * 1000));
            QObject::connect(
                &sink, &QAudioSink::stateChanged, &sink, [this, &sink](QAudio::State state) {
                    if (state == QAudio::StoppedState && sink.error() != QAudio::NoError) {
                        m_running = false;
                    }
                });
            sink.start(&source);
            m_running = sink.error() == QAudio::NoError && sink.state() != QAudio::StoppedState;
            started->set_value(m_running);
            if (m_running) {
                QEventLoop loop;
                loop.exec();
            }
            m_running = false;
            sink.stop();
        }));
        m_thread->start();
        result.wait_for(std::chrono::seconds(2));
    }

    bool running() const { return m_running; }

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_running{false};
};

struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const std::string& path) {
    std::error_code error;
    Stamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    stamp.written = std::filesystem::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
    return stamp;
}

// Turns files into sound at one rate; the sound font is loaded once, when first needed.
class Decoder {
public:
    Decoder(std::string soundFont, int rate) : m_soundFont(std::move(soundFont)), m_rate(rate) {}

    PcmPtr decode(DeviceKind kind, const std::string& path) noexcept {
        try {
            std::optional<Pcm> pcm;
            if (kind == DeviceKind::WaveAudio) {
                pcm = decodeWave(path, m_rate);
            } else if (kind == DeviceKind::Sequencer) {
                std::call_once(m_once, [this] {
                    m_renderer = std::make_unique<SequenceRenderer>(m_soundFont, m_rate);
                });
                pcm = m_renderer->render(path);
            }
            return pcm ? std::make_shared<const Pcm>(std::move(*pcm)) : nullptr;
        } catch (...) {
            return nullptr;
        }
    }

private:
    std::string m_soundFont;
    int m_rate;
    std::once_flag m_once;
    std::unique_ptr<SequenceRenderer> m_renderer;
};

DeviceKind kindByName(const std::string& file) {
    const bool wave = file.size() >= 4 && file.compare(file.size() - 4, 4, ".wav") == 0;
    return wave ? DeviceKind::WaveAudio : DeviceKind::Sequencer;
}

} // namespace

struct QtAudio::Impl {
    struct Cached {
        Stamp stamp;
        std::shared_future<PcmPtr> pcm;
    };
    struct Open {
        PcmPtr pcm;
        ClockedPosition clocked;
    };

    Impl(const toolkit::Clock& c, Options o) : clock(c), options(std::move(o)) {}

    std::string pathOf(const std::string& file) const {
        return options.folder.empty() ? file
                                      : (std::filesystem::path(options.folder) / file).string();
    }

    void startOutput() {
        if (!options.useAudioDevice || QCoreApplication::instance() == nullptr) {
            return;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return;
        }
        QAudioFormat format;
        format.setSampleRate(kDefaultRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            format = device.preferredFormat();
        }
        if (format.sampleRate() <= 0 || format.channelCount() <= 0 ||
            format.sampleFormat() == QAudioFormat::Unknown) {
            return;
        }
        rate = format.sampleRate();
        output = std::make_unique<Output>();
        output->start(mixer, device, format);
    }

    // The decoded sound of a file, from the cache when the file has not changed.
    PcmPtr load(DeviceKind kind, const std::string& path) {
        const std::optional<Stamp> stamp = stampOf(path);
        if (!stamp || !decoder) {
            return nullptr;
        }
        std::shared_future<PcmPtr> pending;
        {
            std::lock_guard lock(cacheMutex);
            auto found = cache.find({kind, path});
            if (found != cache.end() && found->second.stamp == *stamp) {
                pending = found->second.pcm;
            }
        }
        if (pending.valid()) {
            return pending.get();
        }
        std::promise<PcmPtr> done;
        done.set_value(decoder->decode(kind, path));
        std::lock_guard lock(cacheMutex);
        auto& entry = cache[{kind, path}];
        entry = Cached{*stamp, done.get_future().share()};
        return entry.pcm.get();
    }

    bool audible() const { return output && output->running(); }

    const toolkit::Clock& clock;
    Options options;
    std::string soundFont;
    int rate = kDefaultRate;
    std::shared_ptr<Decoder> decoder;

    std::mutex cacheMutex;
    std::map<std::tuple<DeviceKind, std::string>, Cached> cache;
    std::vector<std::thread> workers;

    std::map<int, Open> open;
    int next = 1;

    Mixer mixer;
    std::unique_ptr<Output> output;
};

QtAudio::QtAudio(const toolkit::Clock& clock, Options options)
    : m_impl(std::make_unique<Impl>(clock, std::move(options))) {
    try {
        m_impl->soundFont =
            m_impl->options.soundFont.empty() ? findSoundFont() : m_impl->options.soundFont;
        m_impl->startOutput();
        m_impl->decoder = std::make_shared<Decoder>(m_impl->soundFont, m_impl->rate);
        if (m_impl->options.preloadGameFiles) {
            preload(gameFiles());
        }
    } catch (...) {
        m_impl->output.reset();
    }
}

QtAudio::~QtAudio() {
    for (std::thread& worker : m_impl->workers) {
        worker.join();
    }
}

std::vector<std::string> QtAudio::gameFiles() {
    std::vector<std::string> files;
    for (const CueSound& sound : kCues) {
        files.emplace_back(sound.file);
    }
    return files;
}

void QtAudio::preload(const std::vector<std::string>& files) {
    if (!m_impl->decoder) {
        return;
    }
    try {
        struct Job {
            DeviceKind kind;
            std::string path;
            std::promise<PcmPtr> done;
        };
        auto jobs = std::make_shared<std::vector<Job>>();
        {
            std::lock_guard lock(m_impl->cacheMutex);
            for (const std::string& file : files) {
                const std::string path = m_impl->pathOf(file);
                const DeviceKind kind = kindByName(file);
                const std::optional<Stamp> stamp = stampOf(path);
                auto found = m_impl->cache.find({kind, path});
                if (!stamp || (found != m_impl->cache.end() && found->second.stamp == *stamp)) {
                    continue;
                }
                jobs->push_back(Job{kind, path, {}});
                m_impl->cache[{kind, path}] =
                    Impl::Cached{*stamp, jobs->back().done.get_future().share()};
            }
        }
        if (jobs->empty()) {
            return;
        }
        m_impl->workers.emplace_back([jobs, decoder = m_impl->decoder] {
            for (Job& job : *jobs) {
                job.done.set_value(decoder->decode(job.kind, job.path));
            }
        });
    } catch (...) {
        // Without a worker the files are decoded when first opened.
    }
}

bool QtAudio::audible() const { return m_impl->audible(); }

const std::string& QtAudio::soundFont() const { return m_impl->soundFont; }

int QtAudio::sampleRate() const { return m_impl->rate; }

std::optional<std::chrono::microseconds> QtAudio::lastStartDelay() const {
    return m_impl->mixer.lastStartDelay();
}

int QtAudio::open(DeviceKind kind, const std::string& file) {
    if (kind == DeviceKind::None || file.empty()) {
        return 0;
    }
    try {
        PcmPtr pcm = m_impl->load(kind, m_impl->pathOf(file));
        if (!pcm) {
            return 0;
        }
        const int handle = m_impl->next++;
        m_impl->mixer.add(handle, pcm);
        m_impl->open[handle] = Impl::Open{pcm, ClockedPosition{.length = pcm->lengthMs()}};
        return handle;
    } catch (...) {
        return 0;
    }
}

std::int64_t QtAudio::lengthMs(int handle) const {
    auto found = m_impl->open.find(handle);
    return found == m_impl->open.end() ? 0 : found->second.pcm->lengthMs();
}

std::int64_t QtAudio::positionMs(int handle) const {
    auto found = m_impl->open.find(handle);
    if (found == m_impl->open.end()) {
        return 0;
    }
    if (m_impl->audible()) {
        return m_impl->mixer.positionFrames(handle) * 1000 / m_impl->rate;
    }
    return found->second.clocked.at(m_impl->clock.nowMs());
}

void QtAudio::play(int handle, std::int64_t fromMs) {
    auto found = m_impl->open.find(handle);
    if (found == m_impl->open.end()) {
        return;
    }
    found->second.clocked.play(m_impl->clock.nowMs(), fromMs);
    m_impl->mixer.play(handle, fromMs * m_impl->rate / 1000);
}

void QtAudio::stop(int handle) {
    auto found = m_impl->open.find(handle);
    if (found == m_impl->open.end()) {
        return;
    }
    found->second.clocked.stop(m_impl->clock.nowMs());
    m_impl->mixer.stop(handle);
}

void QtAudio::close(int handle) {
    if (m_impl->open.erase(handle) > 0) {
        m_impl->mixer.remove(handle);
    }
}

} // namespace ruftaslot::sound
