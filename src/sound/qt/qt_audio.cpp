// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/qt_audio.h"

#include "sound/clocked_position.h"
#include "sound/cues.h"
#include "sound/qt/decode.h"
#include "sound/qt/mixer.h"
#include "sound/qt/output.h"
#include "sound/qt/sequence.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QCoreApplication>
#include <QMediaDevices>

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

namespace ruftaslot::sound {

namespace {

// This rate is asked of the device first. It stays the rate for decoding and for every ms/frame
// conversion when no output starts.
constexpr int kDefaultRate = 44100;

// What a file holds, ready to play: a wave file decoded whole, or a sequence read whole
// to be synthesised as it plays. Both empty when the file could not be read.
struct Loaded {
    // Wave audio is decoded at the rate load was given, which is Impl::rate at that moment.
    std::shared_ptr<const Pcm> pcm;
    std::shared_ptr<const Sequence> sequence;
};

// A file version is known by its size and last write time. A cache entry is reused only while both
// still match, so a file rewritten to the same size but with a new time is loaded again.
struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
};

// This returns nullopt if either query fails, for example for a missing file. fetch then returns
// an empty Loaded, and preload skips the file without caching it.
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

// Any exception from decoding or reading becomes an empty Loaded, so a preload worker always
// reaches set_value for every job. Kinds other than WaveAudio and Sequencer also yield an empty
// Loaded.
Loaded load(DeviceKind kind, const std::string& path, int rate) noexcept {
    try {
        Loaded loaded;
        if (kind == DeviceKind::WaveAudio) {
            if (std::optional<Pcm> pcm = decodeWave(path, rate)) {
                loaded.pcm = std::make_shared<const Pcm>(std::move(*pcm));
            }
        } else if (kind == DeviceKind::Sequencer) {
            if (std::optional<Sequence> sequence = Sequence::read(path)) {
                loaded.sequence = std::make_shared<const Sequence>(std::move(*sequence));
            }
        }
        return loaded;
    } catch (...) {
        return {};
    }
}

} // namespace

struct QtAudio::Impl {
    struct Cached {
        Stamp stamp;
        // A shared_future lets a preload worker fill the entry later while open() waits on it, and
        // lets any number of fetches get() the same result.
        std::shared_future<Loaded> loaded;
    };
    struct Open {
        std::int64_t lengthMs = 0;
        // This is the timeline positionMs falls back on when nothing is audible.
        ClockedPosition clocked;
    };

    Impl(const toolkit::Clock& c, Options o) : clock(c), options(std::move(o)) {}

    // The output is destroyed first, as the comment says. The joins then block until each preload
    // worker has set all its promises, so no worker is still running when the cache and mixer go.
    ~Impl() {
        // The output goes first: it reads the mixer until it stops.
        output.reset();
        for (std::thread& worker : workers) {
            worker.join();
        }
    }

    // With folder "sounds", "a.wav" becomes "sounds/a.wav". With no folder the bare name is
    // resolved against the current directory when opened.
    std::string pathOf(const std::string& file) const {
        return options.folder.empty() ? file
                                      : (std::filesystem::path(options.folder) / file).string();
    }

    // Every early return leaves output null, so audible() stays false and rate keeps kDefaultRate.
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
        // The preferred format may differ in rate, channel count and sample format; only the rate
        // is adopted below.
        if (!device.isFormatSupported(format)) {
            format = device.preferredFormat();
        }
        if (format.sampleRate() <= 0 || format.channelCount() <= 0 ||
            format.sampleFormat() == QAudioFormat::Unknown) {
            return;
        }
        // This is set before the constructor builds SynthPool and preloads, so synthesis and
        // decoding use the device's rate.
        rate = format.sampleRate();
        output = std::make_unique<Output>();
        output->start(mixer, device, format);
    }

    // What a file holds, from the cache when the file has not changed.
    Loaded fetch(DeviceKind kind, const std::string& path) {
        const std::optional<Stamp> stamp = stampOf(path);
        if (!stamp) {
            return {};
        }
        std::shared_future<Loaded> pending;
        {
            std::lock_guard lock(cacheMutex);
            auto found = cache.find({kind, path});
            // A hit needs the same kind and path and an unchanged stamp.
            if (found != cache.end() && found->second.stamp == *stamp) {
                pending = found->second.loaded;
            }
        }
        if (pending.valid()) {
            // This may block until a preload worker sets the value. The lock is already released,
            // so other fetches and preloads are not held up meanwhile.
            return pending.get();
        }
        // On a miss the file is loaded on the calling thread and stored as a ready future. A
        // failed load is cached as well, as an empty Loaded, until the file's stamp changes.
        std::promise<Loaded> done;
        done.set_value(load(kind, path, rate));
        std::lock_guard lock(cacheMutex);
        auto& entry = cache[{kind, path}];
        entry = Cached{*stamp, done.get_future().share()};
        return entry.loaded.get();
    }

    bool audible() const { return output && output->running(); }

    const toolkit::Clock& clock;
    Options options;
    std::string soundFont;
    int rate = kDefaultRate;
    // This stays null if the constructor threw before making it; open() then returns 0 for
    // everything.
    std::shared_ptr<SynthPool> synths;

    std::mutex cacheMutex;
    std::map<std::tuple<DeviceKind, std::string>, Cached> cache;
    std::vector<std::thread> workers;

    std::map<int, Open> open;
    // Handles start at 1 and are never reused, so 0 can mean "no handle".
    int next = 1;

    Mixer mixer;
    std::unique_ptr<Output> output;
};

// The order matters: the sound font is chosen, then the output fixes the rate, then the synth pool
// is built at that rate, then files are preloaded. If any step throws, output is dropped and later
// steps are skipped.
QtAudio::QtAudio(const toolkit::Clock& clock, Options options)
    : m_impl(std::make_unique<Impl>(clock, std::move(options))) {
    try {
        m_impl->soundFont =
            m_impl->options.soundFont.empty() ? findSoundFont() : m_impl->options.soundFont;
        m_impl->startOutput();
        m_impl->synths = std::make_shared<SynthPool>(m_impl->soundFont, m_impl->rate);
        if (m_impl->options.preloadGameFiles) {
            preload(gameFiles());
        }
    } catch (...) {
        m_impl->output.reset();
    }
}

QtAudio::~QtAudio() = default;

std::vector<std::string> QtAudio::gameFiles() {
    std::vector<std::string> files;
    for (const CueSound& sound : kCues) {
        files.emplace_back(sound.file);
    }
    return files;
}

// Under the cache lock, each file that needs loading gets a cache entry holding its job's future.
// An open() arriving meanwhile waits for the worker instead of loading the file a second time.
void QtAudio::preload(const std::vector<std::string>& files) {
    try {
        struct Job {
            DeviceKind kind;
            std::string path;
            std::promise<Loaded> done;
        };
        auto jobs = std::make_shared<std::vector<Job>>();
        {
            std::lock_guard lock(m_impl->cacheMutex);
            for (const std::string& file : files) {
                const std::string path = m_impl->pathOf(file);
                const DeviceKind kind = kindOfFile(file);
                const std::optional<Stamp> stamp = stampOf(path);
                auto found = m_impl->cache.find({kind, path});
                // A file is skipped when it is unreadable or already cached with the same stamp.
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
        // The worker holds its own copies of jobs, rate and synths, so the job list outlives this
        // call. The thread is joined in ~Impl.
        m_impl->workers.emplace_back([jobs, rate = m_impl->rate, synths = m_impl->synths] {
            std::vector<Loaded> loaded;
            bool tunes = false;
            for (Job& job : *jobs) {
                // Every file is loaded before any promise is set, so an open() waiting on one
                // preloaded file waits for the whole batch.
                loaded.push_back(load(job.kind, job.path, rate));
                if (loaded.back().sequence) {
                    synths->need(loaded.back().sequence->summary.presets());
                    tunes = true;
                }
            }
            // A synthesiser for every tune read starts loading before any of them can be
            // opened, so the first tune played finds it loaded or on its way.
            if (tunes) {
                synths->warmUp();
            }
            for (std::size_t i = 0; i < jobs->size(); ++i) {
                (*jobs)[i].done.set_value(std::move(loaded[i]));
            }
        });
    } catch (...) {
        // Without a worker the files are read when first opened.
    }
}

bool QtAudio::audible() const { return m_impl->audible(); }

bool QtAudio::paused() const { return m_impl->output && m_impl->output->paused(); }

const std::string& QtAudio::soundFont() const { return m_impl->soundFont; }

int QtAudio::sampleRate() const { return m_impl->rate; }

std::optional<std::chrono::microseconds> QtAudio::lastStartDelay() const {
    return m_impl->mixer.lastStartDelay();
}

int QtAudio::open(DeviceKind kind, const std::string& file) {
    // Returns 0, meaning no handle, for kind None, an empty name or a missing synth pool.
    if (kind == DeviceKind::None || file.empty() || !m_impl->synths) {
        return 0;
    }
    try {
        const Loaded loaded = m_impl->fetch(kind, m_impl->pathOf(file));
        std::shared_ptr<Source> source;
        if (loaded.pcm) {
            source = std::make_shared<PcmSource>(loaded.pcm);
        } else if (loaded.sequence) {
            source = std::make_shared<SequenceSource>(m_impl->synths, loaded.sequence);
        } else {
            return 0;
        }
        const int handle = m_impl->next++;
        // For example, 88200 frames at 44100 Hz give 2000 ms; integer division drops any
        // remainder.
        const std::int64_t lengthMs = source->frames() * 1000 / m_impl->rate;
        m_impl->mixer.add(handle, std::move(source));
        m_impl->open[handle] = Impl::Open{lengthMs, ClockedPosition{.length = lengthMs}};
        return handle;
    } catch (...) {
        return 0;
    }
}

std::int64_t QtAudio::lengthMs(int handle) const {
    auto found = m_impl->open.find(handle);
    return found == m_impl->open.end() ? 0 : found->second.lengthMs;
}

std::int64_t QtAudio::positionMs(int handle) const {
    auto found = m_impl->open.find(handle);
    if (found == m_impl->open.end()) {
        return 0;
    }
    if (m_impl->audible()) {
        // For example, 22050 frames mixed at 44100 Hz give 500 ms.
        return m_impl->mixer.positionFrames(handle) * 1000 / m_impl->rate;
    }
    return found->second.clocked.at(m_impl->clock.nowMs());
}

void QtAudio::play(int handle, std::int64_t fromMs) {
    auto found = m_impl->open.find(handle);
    if (found == m_impl->open.end()) {
        return;
    }
    // The clock is told even when audible, so its place is ready if the output is gone.
    found->second.clocked.play(m_impl->clock.nowMs(), fromMs);
    // Without an output nothing is synthesised: the clock keeps the place.
    if (m_impl->audible()) {
        // For example, 1500 ms at 48000 Hz starts at frame 72000.
        m_impl->mixer.play(handle, fromMs * m_impl->rate / 1000);
    }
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
    // Unknown handles are ignored; the mixer is only told about handles that were open.
    if (m_impl->open.erase(handle) > 0) {
        m_impl->mixer.remove(handle);
    }
}

} // namespace ruftaslot::sound
