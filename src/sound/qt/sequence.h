// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/qt/midi_summary.h"
#include "sound/qt/source.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ruftaslot::sound {

// General MIDI synthesisers at one rate with one sound font, kept ready for use. Each loads
// only the instruments of the tunes it is to play: the font cut down to their presets, all
// of whose samples it holds (a fraction of the font), or, when the font cannot be cut, the
// whole font with those instruments' samples loaded. Loading takes a while, so it is done
// ahead of the first tune. Without a usable sound font a synthesiser plays silence.
// Callable from any thread.
class SynthPool {
public:
    struct Synth;
    using Preset = MidiSummary::Preset;
    // Whole: always the whole font, as when it cannot be cut.
    enum class Loading { Cut, Whole };

    SynthPool(std::string soundFont, int rate, Loading loading = Loading::Cut);
    ~SynthPool();
    SynthPool(const SynthPool&) = delete;
    SynthPool& operator=(const SynthPool&) = delete;

    // Adds instruments that the tunes to come play: synthesisers loaded from now on hold them.
    void need(const std::set<Preset>& presets);
    // Loads one synthesiser for the instruments needed so far on a worker thread, unless
    // one is ready or loading.
    void warmUp();
    // A quiet synthesiser that plays these instruments; null when FluidSynth cannot make one.
    std::unique_ptr<Synth> take(const std::set<Preset>& presets);
    // Takes a synthesiser back, for the next tune.
    void give(std::unique_ptr<Synth> synth);

    int rate() const { return m_rate; }
    const std::string& soundFont() const { return m_soundFont; }
    // True once a synthesiser has loaded the whole font, the font not being cut.
    bool wholeFontLoaded() const { return m_wholeFontLoaded; }
    // How many synthesisers it has made.
    int made() const { return m_made; }

private:
    struct CutFont;
    std::unique_ptr<Synth> make(const std::set<Preset>& presets);
    std::shared_ptr<const CutFont> cutFor(const std::set<Preset>& presets);
    bool ready(const std::set<Preset>& presets) const;

    std::string m_soundFont;
    int m_rate;
    Loading m_loading;
    std::mutex m_mutex;
    std::set<Preset> m_needed;
    std::vector<std::unique_ptr<Synth>> m_idle;
    std::future<std::unique_ptr<Synth>> m_warming;
    std::mutex m_cutMutex;
    std::shared_ptr<const CutFont> m_cut;
    std::atomic<bool> m_wholeFontLoaded{false};
    std::atomic<int> m_made{0};
};

// A Standard MIDI File read into memory, with its summary and its length heard.
struct Sequence {
    std::string bytes;
    MidiSummary summary;
    std::int64_t lengthMs = 0;

    // Nothing for a missing file or one that is not a Standard MIDI File.
    static std::optional<Sequence> read(const std::string& path);
};

// A sequence synthesised as it plays, by FluidSynth's MIDI player on a synthesiser of the
// pool. It lasts from the start to its last event and then a short ring-out, faded at the
// very end. A seek starts the player at the tick of that place: notes begun before it
// are not heard. Its synthesiser is taken from the pool as it is made, which may wait for
// one to load, so that starting it under the mixer's lock never does.
class SequenceSource : public Source {
public:
    SequenceSource(std::shared_ptr<SynthPool> pool, std::shared_ptr<const Sequence> sequence);
    ~SequenceSource() override;
    SequenceSource(const SequenceSource&) = delete;
    SequenceSource& operator=(const SequenceSource&) = delete;

    // What a sequence sounds for after its last event.
    static constexpr std::int64_t kRingOutMs = 1000;

    std::int64_t frames() const override { return m_frames; }
    void seek(std::int64_t frame) override;
    void render(float* out, std::int64_t count) override;

private:
    void restart(std::int64_t frame);

    std::shared_ptr<SynthPool> m_pool;
    std::shared_ptr<const Sequence> m_sequence;
    struct PlayerDeleter {
        void operator()(void* player) const;
    };
    std::unique_ptr<void, PlayerDeleter> m_player;
    std::int64_t m_frames = 0;
    // Taken from the pool as the source is made.
    std::unique_ptr<SynthPool::Synth> m_synth;
    std::int64_t m_at = 0;
};

// Synthesises a whole sequence offline, as it would play: for tools and tests.
std::optional<Pcm> renderSequence(const std::string& path, const std::string& soundFont, int rate);

} // namespace ruftaslot::sound
