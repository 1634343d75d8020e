#include "sound/qt/decode.h"

#include <fluidsynth.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace ruftaslot::sound {

namespace {

// Nothing longer is a sound of this game; the cap keeps a stray huge file from eating memory.
constexpr std::int64_t kMaxSeconds = 600;

std::vector<float> resampled(const std::vector<float>& stereo, int from, int to) {
    if (from == to || stereo.empty()) {
        return stereo;
    }
    const std::int64_t inFrames = static_cast<std::int64_t>(stereo.size() / 2);
    const std::int64_t outFrames = inFrames * to / from;
    std::vector<float> out(static_cast<std::size_t>(outFrames) * 2);
    const double step = static_cast<double>(from) / to;
    for (std::int64_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto left = static_cast<std::int64_t>(at);
        const std::int64_t right = std::min(left + 1, inFrames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(left));
        for (int c = 0; c < 2; ++c) {
            const float a = stereo[static_cast<std::size_t>(left * 2 + c)];
            const float b = stereo[static_cast<std::size_t>(right * 2 + c)];
            out[static_cast<std::size_t>(i * 2 + c)] = a + (b - a) * t;
        }
    }
    return out;
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

void silenceFluidSynth() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

struct FluidDeleter {
    void operator()(fluid_settings_t* p) const { delete_fluid_settings(p); }
    void operator()(fluid_synth_t* p) const { delete_fluid_synth(p); }
    void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A Standard MIDI File: the header chunk with a known format, at least one track and a
// time division, followed by a track chunk. FluidSynth itself looks at the first four bytes only.
bool isStandardMidiFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 18> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return false;
    }
    const auto word = [&head](std::size_t at) { return head[at] << 8 | head[at + 1]; };
    return std::equal(head.begin(), head.begin() + 8, "MThd\0\0\0\6") && word(8) <= 2 &&
           word(10) > 0 && word(12) != 0 && std::equal(head.begin() + 14, head.end(), "MTrk");
}

void flushReverb(fluid_synth_t* synth, int rate) {
    constexpr int kBlock = 512;
    std::array<float, kBlock * 2> block{};
    for (int written = 0; written < 3 * rate; written += kBlock) {
        fluid_synth_write_float(synth, kBlock, block.data(), 0, 2, block.data(), 1, 2);
        if (std::all_of(block.begin(), block.end(), [](float s) { return std::fabs(s) < 1e-7f; })) {
            return;
        }
    }
}

} // namespace

std::optional<Pcm> decodeWave(const std::string& path, int rate) {
    if (rate <= 0) {
        return std::nullopt;
    }
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels <= 0 || info.samplerate <= 0 || info.frames < 0 ||
        info.frames > kMaxSeconds * info.samplerate) {
        return std::nullopt;
    }
    std::vector<float> raw(static_cast<std::size_t>(info.frames) *
                           static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file.get(), raw.data(), info.frames);
    const auto frames = static_cast<std::size_t>(std::max<sf_count_t>(0, read));
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> stereo(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = raw[i * channels];
        stereo[i * 2] = left;
        stereo[i * 2 + 1] = channels > 1 ? raw[i * channels + 1] : left;
    }
    return Pcm::fromFloat(rate, resampled(stereo, info.samplerate, rate));
}

struct SequenceRenderer::Synth {
    std::unique_ptr<fluid_settings_t, FluidDeleter> settings;
    std::unique_ptr<fluid_synth_t, FluidDeleter> synth;
};

SequenceRenderer::SequenceRenderer(const std::string& soundFont, int rate) : m_rate(rate) {
    silenceFluidSynth();
    auto made = std::make_unique<Synth>();
    made->settings.reset(new_fluid_settings());
    if (!made->settings || rate <= 0) {
        return;
    }
    // The player follows the samples written, not the wall clock, so it renders offline.
    fluid_settings_setstr(made->settings.get(), "player.timing-source", "sample");
    fluid_settings_setnum(made->settings.get(), "synth.sample-rate", rate);
    fluid_settings_setint(made->settings.get(), "synth.threadsafe-api", 0);
    // Chorus keeps state from one rendering to the next; without it a tune sounds the
    // same whatever was rendered before it.
    fluid_settings_setint(made->settings.get(), "synth.chorus.active", 0);
    made->synth.reset(new_fluid_synth(made->settings.get()));
    if (!made->synth) {
        return;
    }
    // A font that fails to load leaves the synth silent, with its timing intact.
    m_hasFont = !soundFont.empty() &&
                fluid_synth_sfload(made->synth.get(), soundFont.c_str(), 1) != FLUID_FAILED;
    m_synth = std::move(made);
}

SequenceRenderer::~SequenceRenderer() = default;

std::optional<Pcm> SequenceRenderer::render(const std::string& path, float peak) {
    std::lock_guard lock(m_mutex);
    if (!m_synth || !isStandardMidiFile(path)) {
        return std::nullopt;
    }
    fluid_synth_t* synth = m_synth->synth.get();
    // Each sequence starts from a quiet synth with every channel at its defaults, and
    // without the reverb of the sequence before it.
    fluid_synth_system_reset(synth);
    flushReverb(synth, m_rate);
    std::unique_ptr<fluid_player_t, FluidDeleter> player(new_fluid_player(synth));
    if (!player || fluid_player_add(player.get(), path.c_str()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK) {
        return std::nullopt;
    }

    constexpr int kBlock = 512;
    const std::int64_t rate = m_rate;
    const std::int64_t maxFrames = kMaxSeconds * rate;
    // After the last event the voices ring out; reverb lingers a little beyond them.
    const std::int64_t maxTail = 3 * rate;
    const std::int64_t reverbTail = rate / 4;
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(rate) * 2 * 8);
    std::int64_t frames = 0;
    std::int64_t endedAt = -1;
    std::int64_t quietAt = -1;
    while (frames < maxFrames) {
        out.resize(out.size() + kBlock * 2);
        float* block = out.data() + frames * 2;
        fluid_synth_write_float(synth, kBlock, block, 0, 2, block, 1, 2);
        frames += kBlock;
        const int total = fluid_player_get_total_ticks(player.get());
        if (frames == kBlock && total <= 0) {
            return std::nullopt; // the player could not read the file
        }
        // The player reports PLAYING for seconds after its last event: the tick tells.
        const bool ended = fluid_player_get_status(player.get()) != FLUID_PLAYER_PLAYING ||
                           fluid_player_get_current_tick(player.get()) >= total;
        if (ended && endedAt < 0) {
            endedAt = frames;
        }
        if (endedAt >= 0) {
            if (quietAt < 0 && fluid_synth_get_active_voice_count(synth) == 0) {
                quietAt = frames;
            }
            if ((quietAt >= 0 && frames - quietAt >= reverbTail) || frames - endedAt >= maxTail) {
                break;
            }
        }
    }
    fluid_player_stop(player.get());

    float top = 0.0f;
    for (float s : out) {
        top = std::max(top, std::fabs(s));
    }
    if (top > 1e-4f) {
        const float gain = peak / top;
        for (float& s : out) {
            s *= gain;
        }
    } else {
        std::fill(out.begin(), out.end(), 0.0f);
    }
    // Fade the last part of the tail, so a cut-off reverb cannot click.
    const std::int64_t fade = std::min(reverbTail, frames);
    for (std::int64_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        const auto at = static_cast<std::size_t>((frames - 1 - i) * 2);
        out[at] *= g;
        out[at + 1] *= g;
    }
    return Pcm::fromFloat(m_rate, out);
}

std::optional<Pcm> renderSequence(const std::string& path, const std::string& soundFont, int rate,
                                  float peak) {
    return SequenceRenderer(soundFont, rate).render(path, peak);
}

std::string findSoundFont(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::string best;
    int bestRank = 99;
    for (const std::string& folder : folders) {
        std::error_code error;
        fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink,
                                            error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it.depth() > 2) {
                it.disable_recursion_pending();
            }
            const fs::path& path = it->path();
            const std::string ext = lowered(path.extension().string());
            std::error_code statError;
            if ((ext != ".sf2" && ext != ".sf3") || !fs::is_regular_file(path, statError)) {
                continue;
            }
            const std::string name = lowered(path.filename().string());
            const int rank = name.find("timgm6mb") != std::string::npos     ? 0
                             : name.find("fluidr3_gm") != std::string::npos ? 1
                             : name.find("gm") != std::string::npos         ? 2
                                                                            : 3;
            if (rank < bestRank || (rank == bestRank && path.string() < best)) {
                best = path.string();
                bestRank = rank;
            }
        }
    }
    return best;
}

std::string findSoundFont() {
    return findSoundFont({"/usr/share/sounds/sf2", "/usr/share/sounds/sf3", "/usr/share/soundfonts",
                          "/usr/local/share/soundfonts"});
}

} // namespace ruftaslot::sound
