// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/sequence.h"

#include "sound/qt/sound_font_subset.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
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

// A font cut down to some presets, as FluidSynth reads it: its file callbacks carry only a
// name, so the name holds the cut's address, and a number of its own, since FluidSynth
// shares sample data between synthesisers by name.
struct SynthPool::CutFont {
    SoundFontSubset subset;
    std::set<Preset> presets; // those asked for
    std::string name;

    CutFont(SoundFontSubset s, std::set<Preset> asked)
        : subset(std::move(s)), presets(std::move(asked)) {
        static std::atomic<unsigned long long> next{1};
        std::array<char, 96> text{};
        std::snprintf(text.data(), text.size(), "ruftaslot-cut-%llu@%p", next++,
                      static_cast<const void*>(this));
        name = text.data();
    }
    CutFont(const CutFont&) = delete;
    CutFont& operator=(const CutFont&) = delete;

    struct File {
        const SoundFontSubset* subset = nullptr;
        std::ifstream source;
        std::int64_t at = 0;
    };

    static void* open(const char* name) noexcept {
        unsigned long long number = 0;
        void* address = nullptr;
        if (std::sscanf(name, "ruftaslot-cut-%llu@%p", &number, &address) != 2 ||
            address == nullptr) {
            return nullptr;
        }
        try {
            auto file = std::make_unique<File>();
            file->subset = &static_cast<const CutFont*>(address)->subset;
            file->source.open(file->subset->source(), std::ios::binary);
            return file->source ? file.release() : nullptr;
        } catch (...) {
            return nullptr;
        }
    }
    static int read(void* buffer, fluid_long_long_t count, void* handle) noexcept {
        auto* file = static_cast<File*>(handle);
        if (!file->subset->read(file->source, file->at, static_cast<char*>(buffer), count)) {
            return FLUID_FAILED;
        }
        file->at += count;
        return FLUID_OK;
    }
    static int seek(void* handle, fluid_long_long_t offset, int origin) noexcept {
        auto* file = static_cast<File*>(handle);
        const std::int64_t base = origin == SEEK_SET   ? 0
                                  : origin == SEEK_CUR ? file->at
                                                       : file->subset->size();
        if (base + offset < 0 || base + offset > file->subset->size()) {
            return FLUID_FAILED;
        }
        file->at = base + offset;
        return FLUID_OK;
    }
    static fluid_long_long_t tell(void* handle) noexcept { return static_cast<File*>(handle)->at; }
    static int close(void* handle) noexcept {
        delete static_cast<File*>(handle);
        return FLUID_OK;
    }
};

struct SynthPool::Synth {
    struct Deleter {
        void operator()(fluid_settings_t* p) const { delete_fluid_settings(p); }
        void operator()(fluid_synth_t* p) const { delete_fluid_synth(p); }
    };
    std::unique_ptr<fluid_settings_t, Deleter> settings;
    std::unique_ptr<fluid_synth_t, Deleter> synth;
    int font = FLUID_FAILED;
    // The whole font, its samples loaded as instruments are pinned, or a cut font that
    // plays these presets.
    bool whole = false;
    std::set<Preset> presets;
    // FluidSynth finds the cut font by the address in its name: it must outlive the
    // synthesiser, whatever cut the pool holds next.
    std::shared_ptr<const CutFont> cut;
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

    bool plays(const std::set<Preset>& wanted) const {
        return whole || std::includes(presets.begin(), presets.end(), wanted.begin(), wanted.end());
    }

    // Loads the instruments' samples of the whole font and keeps them loaded.
    void pin(const std::set<Preset>& wanted) const {
        if (!whole || font == FLUID_FAILED) {
            return;
        }
        for (const auto& [bank, program] : wanted) {
            fluid_synth_pin_preset(synth.get(), font, bank, program);
        }
    }
};

SynthPool::SynthPool(std::string soundFont, int rate, Loading loading)
    : m_soundFont(std::move(soundFont)), m_rate(rate), m_loading(loading) {
    silenceFluidSynth();
}

SynthPool::~SynthPool() {
    if (m_warming.valid()) {
        m_warming.wait();
    }
}

std::shared_ptr<const SynthPool::CutFont> SynthPool::cutFor(const std::set<Preset>& presets) {
    std::lock_guard lock(m_cutMutex);
    if (!m_cut || !std::includes(m_cut->presets.begin(), m_cut->presets.end(), presets.begin(),
                                 presets.end())) {
        std::optional<SoundFontSubset> subset = SoundFontSubset::cut(m_soundFont, presets);
        m_cut = subset ? std::make_shared<const CutFont>(std::move(*subset), presets) : nullptr;
    }
    return m_cut;
}

std::unique_ptr<SynthPool::Synth> SynthPool::make(const std::set<Preset>& presets) {
    auto made = std::make_unique<Synth>();
    made->settings.reset(new_fluid_settings());
    if (!made->settings || m_rate <= 0) {
        return nullptr;
    }
    fluid_settings_t* settings = made->settings.get();
    // The player follows the samples synthesised, so what is heard and where the
    // sequence stands cannot drift apart. FluidSynth's default, but the timing depends on it.
    if (fluid_settings_setstr(settings, "player.timing-source", "sample") != FLUID_OK) {
        return nullptr;
    }
    fluid_settings_setnum(settings, "synth.sample-rate", m_rate);
    fluid_settings_setnum(settings, "synth.gain", kGain);
    // The mixer's lock already keeps one thread at a time on a synthesiser.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    fluid_settings_setint(settings, "synth.polyphony", 64);
    // Reverb and chorus keep state from one tune to the next; without them every tune
    // starts from a quiet synthesiser at once.
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    made->synth.reset(new_fluid_synth(settings));
    if (!made->synth) {
        return nullptr;
    }
    ++m_made;
    // A font that fails to load leaves the synthesiser silent, with its summary intact.
    if (m_soundFont.empty()) {
        return made;
    }
    if (const std::shared_ptr<const CutFont> cut =
            m_loading == Loading::Cut ? cutFor(presets) : nullptr) {
        // Every sample of a cut font is wanted: all are loaded at once, none while a tune plays.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 0);
        fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
        if (loader != nullptr &&
            fluid_sfloader_set_callbacks(loader, &CutFont::open, &CutFont::read, &CutFont::seek,
                                         &CutFont::tell, &CutFont::close) == FLUID_OK) {
            fluid_synth_add_sfloader(made->synth.get(), loader);
            made->font = fluid_synth_sfload(made->synth.get(), cut->name.c_str(), 1);
            made->presets = cut->presets;
            made->cut = cut;
        } else {
            delete_fluid_sfloader(loader);
        }
        if (made->font != FLUID_FAILED) {
            return made;
        }
    }
    // Only the samples of the instruments the tunes play are loaded: a fraction of the font.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    made->font = fluid_synth_sfload(made->synth.get(), m_soundFont.c_str(), 1);
    made->whole = true;
    m_wholeFontLoaded = true;
    made->pin(presets);
    return made;
}

bool SynthPool::ready(const std::set<Preset>& presets) const {
    return m_warming.valid() ||
           std::any_of(m_idle.begin(), m_idle.end(),
                       [&presets](const auto& synth) { return synth->plays(presets); });
}

void SynthPool::need(const std::set<Preset>& presets) {
    std::lock_guard lock(m_mutex);
    const std::size_t before = m_needed.size();
    m_needed.insert(presets.begin(), presets.end());
    if (m_needed.size() == before) {
        return;
    }
    for (const auto& synth : m_idle) {
        synth->pin(m_needed);
    }
    // A synthesiser that lacks instruments now needed makes way for one that has them.
    std::erase_if(m_idle, [this](const auto& synth) { return !synth->plays(m_needed); });
}

void SynthPool::warmUp() {
    std::lock_guard lock(m_mutex);
    if (ready(m_needed)) {
        return;
    }
    try {
        m_warming =
            std::async(std::launch::async, [this, presets = m_needed] { return make(presets); });
    } catch (...) {
        // Without a worker the first tune loads its own.
    }
}

std::unique_ptr<SynthPool::Synth> SynthPool::take(const std::set<Preset>& presets) {
    need(presets);
    std::unique_lock lock(m_mutex);
    if (m_warming.valid()) {
        std::future<std::unique_ptr<Synth>> warming = std::move(m_warming);
        lock.unlock();
        std::unique_ptr<Synth> synth = warming.get();
        // It was loaded for this tune, though instruments needed later may be missing.
        if (synth && synth->plays(presets)) {
            synth->pin(presets);
            return synth;
        }
        lock.lock();
    }
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if ((*it)->plays(presets)) {
            std::unique_ptr<Synth> synth = std::move(*it);
            m_idle.erase(it);
            synth->pin(presets);
            return synth;
        }
    }
    const std::set<Preset> needed = m_needed;
    lock.unlock();
    return make(needed);
}

void SynthPool::give(std::unique_ptr<Synth> synth) {
    if (!synth) {
        return;
    }
    synth->quieten();
    std::lock_guard lock(m_mutex);
    // Two cover a tune starting while the one before it is let go.
    if (m_idle.size() < 2 && synth->plays(m_needed)) {
        m_idle.push_back(std::move(synth));
    }
}

std::optional<Sequence> Sequence::read(const std::string& path) {
    // Sized before it is read: a file past the cap, or one with no size (a device, a
    // pipe), is never read into memory.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > static_cast<std::uintmax_t>(kMaxBytes)) {
        return std::nullopt;
    }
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
      m_frames(m_sequence->lengthMs * m_pool->rate() / 1000),
      // Taken here, not when played: loading may take a while, and a play holds the mixer.
      m_synth(m_pool->take(m_sequence->summary.presets())) {}

SequenceSource::~SequenceSource() {
    m_player.reset();
    m_pool->give(std::move(m_synth));
}

void SequenceSource::restart(std::int64_t frame) {
    m_player.reset();
    if (!m_synth) {
        return;
    }
    m_synth->quieten();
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
