#include "sound/qt/sequence.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace ruftaslot::sound {

namespace {

// Nothing longer is a sound of this game; the cap keeps a stray huge file from eating memory.
constexpr std::int64_t kMaxBytes = 1 << 20;
constexpr std::int64_t kMaxMs = 600'000;
// Fixed, not normalised per tune: a tune is synthesised as it plays. The loudest of the
// game's tunes peaks near -6 dBFS, as loud as the effects.
constexpr double kGain = 0.7;
// The ring-out ends in a fade, so a note still sounding cannot click.
constexpr std::int64_t kFadeMs = 250;

void silenceFluidSynth() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

} // namespace

struct SynthPool::Synth {
    struct Deleter {
        void operator()(fluid_settings_t* p) const { delete_fluid_settings(p); }
        void operator()(fluid_synth_t* p) const { delete_fluid_synth(p); }
    };
    std::unique_ptr<fluid_settings_t, Deleter> settings;
    std::unique_ptr<fluid_synth_t, Deleter> synth;
    int font = FLUID_FAILED;
    std::int64_t rendered = 0;

    void write(float* out, std::int64_t count) {
        fluid_synth_write_float(synth.get(), static_cast<int>(count), out, 0, 2, out, 1, 2);
        rendered += count;
    }

    // Silences every voice and brings the synthesiser to the start of one of its blocks
    // of 64 frames, so that a tune started next sounds the same every time.
    void quieten() {
        fluid_synth_t* s = synth.get();
        // A reset lets notes go, and they ring out: silence every voice after it.
        fluid_synth_system_reset(s);
        fluid_synth_all_sounds_off(s, -1);
        std::array<float, 2 * 128> discard{};
        write(discard.data(), 64 + (64 - rendered % 64) % 64);
    }

    // Loads the instruments' samples and keeps them loaded.
    void pin(const std::set<MidiSummary::Preset>& presets) const {
        if (font == FLUID_FAILED) {
            return;
        }
        for (const auto& [bank, program] : presets) {
            fluid_synth_pin_preset(synth.get(), font, bank, program);
        }
    }
};

SynthPool::SynthPool(std::string soundFont, int rate)
    : m_soundFont(std::move(soundFont)), m_rate(rate) {
    silenceFluidSynth();
}

SynthPool::~SynthPool() {
    if (m_warming.valid()) {
        m_warming.wait();
    }
}

std::unique_ptr<SynthPool::Synth> SynthPool::make() const {
    auto made = std::make_unique<Synth>();
    made->settings.reset(new_fluid_settings());
    if (!made->settings || m_rate <= 0) {
        return nullptr;
    }
    fluid_settings_t* settings = made->settings.get();
    // The player follows the samples synthesised, so what is heard and where the
    // sequence stands cannot drift apart.
    fluid_settings_setstr(settings, "player.summary-source", "sample");
    fluid_settings_setnum(settings, "synth.sample-rate", m_rate);
    fluid_settings_setnum(settings, "synth.gain", kGain);
    // The mixer's lock already keeps one thread at a time on a synthesiser.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    // Only the samples of the instruments a tune plays are loaded: a fraction of the font.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "synth.polyphony", 64);
    // Reverb and chorus keep state from one tune to the next; without them every tune
    // starts from a quiet synthesiser at once.
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    made->synth.reset(new_fluid_synth(settings));
    if (!made->synth) {
        return nullptr;
    }
    // A font that fails to load leaves the synthesiser silent, with its summary intact.
    if (!m_soundFont.empty()) {
        made->font = fluid_synth_sfload(made->synth.get(), m_soundFont.c_str(), 1);
    }
    std::lock_guard lock(m_presetsMutex);
    made->pin(m_presets);
    return made;
}

void SynthPool::warmUp() {
    std::lock_guard lock(m_mutex);
    if (!m_warming.valid() && m_idle.empty()) {
        try {
            m_warming = std::async(std::launch::async, [this] { return make(); });
        } catch (...) {
            // Without a worker the first tune loads its own.
        }
    }
}

std::unique_ptr<SynthPool::Synth> SynthPool::take() {
    std::unique_lock lock(m_mutex);
    if (m_warming.valid()) {
        std::future<std::unique_ptr<Synth>> warming = std::move(m_warming);
        lock.unlock();
        std::unique_ptr<Synth> synth = warming.get();
        if (synth) {
            return synth;
        }
        lock.lock();
    }
    if (!m_idle.empty()) {
        std::unique_ptr<Synth> synth = std::move(m_idle.back());
        m_idle.pop_back();
        return synth;
    }
    lock.unlock();
    return make();
}

void SynthPool::pin(const std::set<MidiSummary::Preset>& presets) {
    std::scoped_lock lock(m_mutex, m_presetsMutex);
    m_presets.insert(presets.begin(), presets.end());
    for (const auto& synth : m_idle) {
        synth->pin(presets);
    }
}

void SynthPool::give(std::unique_ptr<Synth> synth) {
    if (!synth) {
        return;
    }
    synth->quieten();
    std::lock_guard lock(m_mutex);
    // Two cover a tune starting while the one before it is let go.
    if (m_idle.size() < 2) {
        m_idle.push_back(std::move(synth));
    }
}

std::optional<Sequence> Sequence::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (static_cast<std::int64_t>(bytes.size()) > kMaxBytes) {
        return std::nullopt;
    }
    std::optional<MidiSummary> summary = MidiSummary::read(bytes);
    if (!summary || summary->lengthMs() > kMaxMs) {
        return std::nullopt;
    }
    const std::int64_t length = summary->lengthMs() + SequenceSource::kRingOutMs;
    return Sequence{std::move(bytes), std::move(*summary), length};
}

void SequenceSource::PlayerDeleter::operator()(void* player) const {
    delete_fluid_player(static_cast<fluid_player_t*>(player));
}

SequenceSource::SequenceSource(std::shared_ptr<SynthPool> pool,
                               std::shared_ptr<const Sequence> sequence)
    : m_pool(std::move(pool)), m_sequence(std::move(sequence)),
      m_frames(m_sequence->lengthMs * m_pool->rate() / 1000) {}

SequenceSource::~SequenceSource() {
    m_player.reset();
    m_pool->give(std::move(m_synth));
}

void SequenceSource::restart(std::int64_t frame) {
    m_player.reset();
    if (!m_synth) {
        m_synth = m_pool->take();
    }
    if (!m_synth) {
        return;
    }
    m_synth->quieten();
    m_synth->pin(m_sequence->summary.presets());
    fluid_synth_t* synth = m_synth->synth.get();
    fluid_player_t* player = new_fluid_player(synth);
    if (player == nullptr) {
        return;
    }
    m_player.reset(player);
    const std::int64_t tick =
        frame > 0 ? m_sequence->summary.tickAt(frame * 1000 / m_pool->rate()) : 0;
    if (fluid_player_add_mem(player, m_sequence->bytes.data(), m_sequence->bytes.size()) !=
            FLUID_OK ||
        (tick > 0 && fluid_player_seek(player, static_cast<int>(tick)) != FLUID_OK) ||
        fluid_player_play(player) != FLUID_OK) {
        m_player.reset();
    }
}

void SequenceSource::seek(std::int64_t frame) {
    restart(frame);
    m_at = frame;
}

void SequenceSource::render(float* out, std::int64_t count) {
    const std::int64_t sounding = std::clamp<std::int64_t>(m_frames - m_at, 0, count);
    if (m_player && sounding > 0) {
        m_synth->write(out, sounding);
        const std::int64_t fade = kFadeMs * m_pool->rate() / 1000;
        for (std::int64_t i = 0; i < sounding; ++i) {
            const std::int64_t left = m_frames - (m_at + i);
            if (left < fade) {
                const float gain = static_cast<float>(left) / static_cast<float>(fade);
                out[i * 2] *= gain;
                out[i * 2 + 1] *= gain;
            }
        }
    } else {
        std::fill(out, out + sounding * 2, 0.0f);
    }
    std::fill(out + sounding * 2, out + count * 2, 0.0f);
    m_at += count;
}

std::optional<Pcm> renderSequence(const std::string& path, const std::string& soundFont, int rate) {
    std::optional<Sequence> sequence = Sequence::read(path);
    if (!sequence) {
        return std::nullopt;
    }
    SequenceSource source(std::make_shared<SynthPool>(soundFont, rate),
                          std::make_shared<const Sequence>(std::move(*sequence)));
    source.seek(0);
    std::vector<float> stereo(static_cast<std::size_t>(source.frames()) * 2);
    source.render(stereo.data(), source.frames());
    return Pcm::fromFloat(rate, stereo);
}

} // namespace ruftaslot::sound
