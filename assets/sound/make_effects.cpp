// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the game's two sound effects into a folder, under the names of the cue
// table: the spin effect, the reels turning (a motor's whirr with the ratchet clicks of
// four reels) for as long as the table says, and the drop effect, a handful of coins
// falling into a metal tray. Deterministic: the same files on every build.
// Usage: ruftaslot-make-effects OUTDIR
#include "sound/cues.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

// A band-pass filter (constant peak gain) run over noise to colour it.
class BandPass {
public:
    BandPass(double centre, double q) {
        const double w = kTwoPi * centre / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        m_b0 = alpha / a0;
        m_b2 = -alpha / a0;
        m_a1 = -2.0 * std::cos(w) / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = m_b0 * x + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// A struck resonance: a sine that starts at `at` seconds with a soft 0.4 ms onset, so
// even the hardest strike cannot click, and dies away with time constant `decay`.
void strike(Samples& out, double at, double freq, double amp, double decay, double phase) {
    const auto start = static_cast<std::size_t>(at * kRate);
    const std::size_t length = std::min(out.size() - std::min(out.size(), start),
                                        static_cast<std::size_t>(decay * 7.0 * kRate));
    const double onset = 0.0004 * kRate;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, static_cast<double>(i) / onset);
        out[start + i] += amp * attack * std::exp(-t / decay) * std::sin(kTwoPi * freq * t + phase);
    }
}

// A short burst of coloured noise: the scrape of a contact.
void burst(Samples& out, double at, double centre, double amp, double decay, std::mt19937& random) {
    std::normal_distribution<double> noise(0.0, 1.0);
    BandPass filter(centre, 1.2);
    const auto start = static_cast<std::size_t>(at * kRate);
    const std::size_t length = std::min(out.size() - std::min(out.size(), start),
                                        static_cast<std::size_t>(decay * 6.0 * kRate));
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, static_cast<double>(i) / (0.0003 * kRate));
        out[start + i] += amp * attack * std::exp(-t / decay) * filter(noise(random));
    }
}

void fade(Samples& out, double inSeconds, double outSeconds) {
    const auto in = static_cast<std::size_t>(inSeconds * kRate);
    const auto tail = static_cast<std::size_t>(outSeconds * kRate);
    for (std::size_t i = 0; i < in && i < out.size(); ++i) {
        out[i] *= static_cast<double>(i) / static_cast<double>(in);
    }
    for (std::size_t i = 0; i < tail && i < out.size(); ++i) {
        // A raised-cosine tail sounds like the sound dying, not like a fader.
        const double g = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                              static_cast<double>(tail));
        out[out.size() - 1 - i] *= g;
    }
}

void normalise(Samples& out, double peak) {
    double top = 0.0;
    for (double s : out) {
        top = std::max(top, std::fabs(s));
    }
    if (top > 0.0) {
        for (double& s : out) {
            s *= peak / top;
        }
    }
}

// Coins: a few clinks, each a coin's inharmonic ring over the low modes of the tray,
// louder first and quicker after, as coins bounce and settle.
Samples drop() {
    constexpr double kSeconds =
        static_cast<double>(ruftaslot::sound::cueSound(ruftaslot::sound::Cue::Drop).lengthMs) /
        1000.0;
    Samples out(static_cast<std::size_t>(kSeconds * kRate), 0.0);
    std::mt19937 random(1995);
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    std::uniform_real_distribution<double> phase(0.0, kTwoPi);
    struct Clink {
        double at;
        double loud;
    };
    constexpr Clink kClinks[] = {{0.001, 1.0},  {0.072, 0.55}, {0.118, 0.7},
                                 {0.171, 0.35}, {0.208, 0.25}, {0.236, 0.15}};
    constexpr double kCoinModes[] = {1.0, 1.47, 2.09, 2.56, 3.18};
    constexpr double kTrayModes[] = {612.0, 1287.0, 1953.0, 2711.0};
    for (const Clink& clink : kClinks) {
        // Each clink is another coin, or the same one landing on another edge.
        const double coin = 3300.0 * (1.0 + 0.15 * jitter(random));
        for (std::size_t m = 0; m < std::size(kCoinModes); ++m) {
            const double amp = clink.loud * 0.5 / (1.0 + static_cast<double>(m) * 0.6);
            const double decay = 0.05 / (1.0 + static_cast<double>(m) * 0.6);
            const double ratio = kCoinModes[m] * (1.0 + 0.02 * jitter(random));
            strike(out, clink.at, coin * ratio, amp, decay, phase(random));
        }
        for (double mode : kTrayModes) {
            strike(out, clink.at, mode * (1.0 + 0.004 * jitter(random)), clink.loud * 0.1, 0.08,
                   phase(random));
        }
        burst(out, clink.at, 5200.0, clink.loud * 0.25, 0.0015, random);
    }
    fade(out, 0.001, 0.05);
    normalise(out, 0.5);
    return out;
}

// The reels turning: a motor whose hum wavers with the reels' rotation, a whoosh of air,
// and four ratchets clicking at slightly different rates.
Samples reel() {
    constexpr double kSeconds =
        static_cast<double>(ruftaslot::sound::cueSound(ruftaslot::sound::Cue::Spin).lengthMs) /
        1000.0;
    Samples out(static_cast<std::size_t>(kSeconds * kRate), 0.0);
    std::mt19937 random(38);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    BandPass whoosh(700.0, 0.9);
    BandPass darker(700.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rotation = 1.0 + 0.25 * std::sin(kTwoPi * 6.0 * t);
        double hum = 0.0;
        for (int n = 1; n <= 8; ++n) {
            hum += std::sin(kTwoPi * 98.0 * n * t + n) / (n * 1.3);
        }
        out[i] = 0.10 * rotation * hum + 0.2 * rotation * darker(whoosh(noise(random)));
    }
    struct Ratchet {
        double perSecond;
        double pitch;
    };
    constexpr Ratchet kRatchets[] = {
        {15.0, 2300.0}, {13.0, 2650.0}, {16.0, 2050.0}, {12.0, 2900.0}};
    for (const Ratchet& ratchet : kRatchets) {
        for (double at = 0.01; at < kSeconds; at += 1.0 / ratchet.perSecond) {
            const double when = at + 0.002 * jitter(random);
            const double loud = 0.30 + 0.05 * jitter(random);
            strike(out, when, ratchet.pitch, loud, 0.004, 0.0);
            strike(out, when, ratchet.pitch * 2.31, loud * 0.5, 0.0025, 0.0);
            burst(out, when, 4000.0, loud * 0.6, 0.001, random);
        }
    }
    fade(out, 0.02, 0.25);
    normalise(out, 0.4);
    return out;
}

bool write(const std::string& path, const Samples& samples) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const auto frames = static_cast<sf_count_t>(samples.size());
    const bool ok = sf_writef_double(file, samples.data(), frames) == frames;
    sf_close(file);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    using ruftaslot::sound::Cue;
    using ruftaslot::sound::cueSound;
    return write(dir + "/" + cueSound(Cue::Spin).file, reel()) &&
                   write(dir + "/" + cueSound(Cue::Drop).file, drop())
               ? 0
               : 1;
}
