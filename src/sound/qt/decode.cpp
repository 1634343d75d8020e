// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/decode.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>

namespace ruftaslot::sound {

namespace {

// Nothing longer is a sound of this game; the cap keeps a stray huge file from eating memory.
constexpr std::int64_t kMaxSeconds = 600;

// Linear interpolation between neighbouring frames, channels kept interleaved; equal rates or no
// samples return the input as is.
std::vector<float> resampled(const std::vector<float>& samples, int channels, int from, int to) {
    if (from == to || samples.empty()) {
        return samples;
    }
    const std::int64_t inFrames = static_cast<std::int64_t>(samples.size()) / channels;
    // Frame count scales by to/from and floors: 441 frames from 44100 to 48000 give 480.
    const std::int64_t outFrames = inFrames * to / from;
    std::vector<float> out(static_cast<std::size_t>(outFrames * channels));
    // Output frame i reads input position i × from/to: from 22050 to 44100, frame 3 falls halfway
    // between input frames 1 and 2.
    const double step = static_cast<double>(from) / to;
    for (std::int64_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto left = static_cast<std::int64_t>(at);
        const std::int64_t right = std::min(left + 1, inFrames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(left));
        for (int c = 0; c < channels; ++c) {
            const float a = samples[static_cast<std::size_t>(left * channels + c)];
            const float b = samples[static_cast<std::size_t>(right * channels + c)];
            out[static_cast<std::size_t>(i * channels + c)] = a + (b - a) * t;
        }
    }
    return out;
}

struct SndfileCloser {
    // Lets unique_ptr close the file on every return path; a null handle from a failed sf_open is
    // never passed here.
    void operator()(SNDFILE* file) const { sf_close(file); }
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<Pcm> decodeWave(const std::string& path, int rate) {
    // A non-positive target rate is refused before the file is opened.
    if (rate <= 0) {
        return std::nullopt;
    }
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    // Frames are capped at kMaxSeconds at the file's own rate, e.g. 26,460,000 frames at 44100 Hz,
    // before raw is sized from them.
    if (!file || info.channels <= 0 || info.samplerate <= 0 || info.frames < 0 ||
        info.frames > kMaxSeconds * info.samplerate) {
        return std::nullopt;
    }
    std::vector<float> raw(static_cast<std::size_t>(info.frames) *
                           static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file.get(), raw.data(), info.frames);
    // A short read keeps only the frames read; a negative result from an error counts as none.
    const auto frames = static_cast<std::size_t>(std::max<sf_count_t>(0, read));
    const auto channels = static_cast<std::size_t>(info.channels);
    // The first two channels of a file with more.
    const std::size_t kept = std::min<std::size_t>(channels, 2);
    // Copies frame by frame, dropping channels past the second before resampling, so a six-channel
    // file becomes stereo and a mono file stays mono.
    std::vector<float> samples(frames * kept);
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < kept; ++c) {
            samples[i * kept + c] = raw[i * channels + c];
        }
    }
    const int out = static_cast<int>(kept);
    return Pcm::fromFloat(rate, resampled(samples, out, info.samplerate, rate), out);
}

std::string findSoundFont(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    // bestRank starts above every rank, so any font found beats none; an empty result means no
    // file matched.
    std::string best;
    int bestRank = 99;
    for (const std::string& folder : folders) {
        std::error_code error;
        // A folder that is missing or unreadable sets error and its loop ends at once without
        // throwing.
        fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink,
                                            error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            // Directories at depth 3 or more are not entered, so entries up to four levels below
            // each folder are seen.
            if (it.depth() > 2) {
                it.disable_recursion_pending();
            }
            const fs::path& path = it->path();
            const std::string ext = lowered(path.extension().string());
            std::error_code statError;
            // statError keeps a failed status check from throwing; such entries, like files not
            // ending in .sf2 or .sf3 in any case, are skipped.
            if ((ext != ".sf2" && ext != ".sf3") || !fs::is_regular_file(path, statError)) {
                continue;
            }
            const std::string name = lowered(path.filename().string());
            const int rank = name.find("timgm6mb") != std::string::npos     ? 0
                             : name.find("fluidr3_gm") != std::string::npos ? 1
                             : name.find("gm") != std::string::npos         ? 2
                                                                            : 3;
            // Lower rank wins; among equal ranks the smaller path string does, so the choice does
            // not depend on directory order.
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
