#pragma once

#include "sound/qt/midi_summary.h"
#include "sound/qt/source.h"

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ruftaslot::sound {

// General MIDI synthesisers at one rate with one sound font, kept ready for use: loading
// the font takes a few hundred milliseconds, so it is done once, ahead of the first tune.
// Without a usable sound font a synthesiser plays silence. Callable from any thread.
class SynthPool {
public:
    struct Synth;

    SynthPool(std::string soundFont, int rate);
    ~SynthPool();
    SynthPool(const SynthPool&) = delete;
    SynthPool& operator=(const SynthPool&) = delete;

    // Loads one synthesiser on a worker thread.
    void warmUp();
    // A quiet synthesiser; null when FluidSynth cannot make one.
    std::unique_ptr<Synth> take();
    // Keeps these instruments loaded on every synthesiser, for the tunes to come.
    void pin(const std::set<MidiSummary::Preset>& presets);
    // Takes a synthesiser back, for the next tune.
    void give(std::unique_ptr<Synth> synth);

    int rate() const { return m_rate; }
    const std::string& soundFont() const { return m_soundFont; }

private:
    std::unique_ptr<Synth> make() const;

    std::string m_soundFont;
    int m_rate;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Synth>> m_idle;
    mutable std::mutex m_presetsMutex;
    std::set<MidiSummary::Preset> m_presets;
    std::future<std::unique_ptr<Synth>> m_warming;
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
// are not heard.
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
    std::unique_ptr<SynthPool::Synth> m_synth;
    struct PlayerDeleter {
        void operator()(void* player) const;
    };
    std::unique_ptr<void, PlayerDeleter> m_player;
    std::int64_t m_frames = 0;
    std::int64_t m_at = 0;
};

// Synthesises a whole sequence offline, as it would play: for tools and tests.
std::optional<Pcm> renderSequence(const std::string& path, const std::string& soundFont, int rate);

} // namespace ruftaslot::sound
