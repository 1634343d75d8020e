// ruftaslot-sound-render render FOLDER OUTDIR: decodes every sound file of the game in
//   FOLDER, synthesising the sequences as the program plays them, and writes each as
//   OUTDIR/NAME.wav, printing its length and how long that took (the sound font's
//   loading included for each sequence).
// ruftaslot-sound-render latency FOLDER: plays each file on the audio output, cold (not
//   yet decoded) and again warm, and prints how long "open" plus "play" blocked and how
//   long until its first sample was mixed; then how long preloading every file takes.
#include "sound/qt/decode.h"
#include "sound/qt/qt_audio.h"
#include "sound/qt/sequence.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <sndfile.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace ruftaslot::sound;
using Steady = std::chrono::steady_clock;

class SteadyClock : public ruftaslot::toolkit::Clock {
public:
    std::int64_t nowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - m_start)
            .count();
    }

private:
    Steady::time_point m_start = Steady::now();
};

bool isWave(const std::string& file) {
    return file.size() > 4 && file.substr(file.size() - 4) == ".wav";
}

double msSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

int render(const std::string& folder, const std::string& outDir) {
    const std::string font = findSoundFont();
    std::printf("sound font: %s\n", font.empty() ? "(none)" : font.c_str());
    std::filesystem::create_directories(outDir);
    int failures = 0;
    for (const std::string& file : QtAudio::gameFiles()) {
        const std::string path = (std::filesystem::path(folder) / file).string();
        const auto start = Steady::now();
        const std::optional<Pcm> pcm =
            isWave(file) ? decodeWave(path, 44100) : renderSequence(path, font, 44100);
        const double took = msSince(start);
        if (!pcm) {
            std::printf("%-13s cannot be decoded\n", file.c_str());
            ++failures;
            continue;
        }
        const std::string out = (std::filesystem::path(outDir) / (file + ".wav")).string();
        SF_INFO info{};
        info.samplerate = pcm->rate;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* sf = sf_open(out.c_str(), SFM_WRITE, &info);
        if (sf == nullptr) {
            std::printf("%-13s cannot write %s\n", file.c_str(), out.c_str());
            ++failures;
            continue;
        }
        sf_writef_short(sf, pcm->samples.data(), pcm->frames());
        sf_close(sf);
        std::printf("%-13s %6lld ms  decoded in %7.2f ms\n", file.c_str(),
                    static_cast<long long>(pcm->lengthMs()), took);
    }
    return failures == 0 ? 0 : 1;
}

// Runs the event loop until the cue's first sample has been mixed, or a second passes.
std::optional<double> waitFirstSample(const QtAudio& audio) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000) {
        if (auto delay = audio.lastStartDelay()) {
            return static_cast<double>(delay->count()) / 1000.0;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return std::nullopt;
}

int latency(int argc, char** argv, const std::string& folder) {
    QCoreApplication app(argc, argv);
    SteadyClock clock;
    QtAudio audio(clock, QtAudio::Options{.folder = folder, .preloadGameFiles = false});
    std::printf("audible: %s, rate %d, sound font: %s\n", audio.audible() ? "yes" : "no",
                audio.sampleRate(),
                audio.soundFont().empty() ? "(none)" : audio.soundFont().c_str());
    for (const std::string& file : QtAudio::gameFiles()) {
        const DeviceKind kind = isWave(file) ? DeviceKind::WaveAudio : DeviceKind::Sequencer;
        for (const char* pass : {"cold", "warm"}) {
            const auto start = Steady::now();
            const int handle = audio.open(kind, file);
            audio.play(handle, 0);
            const double blocked = msSince(start);
            const std::optional<double> first = waitFirstSample(audio);
            std::printf(
                "%-13s %s: open+play %7.2f ms, first sample %s\n", file.c_str(), pass, blocked,
                first ? (std::to_string(blocked + *first) + " ms").c_str() : "never (silent)");
            audio.stop(handle);
            audio.close(handle);
        }
    }
    // What the program does: every file decoded in the background from the start.
    const auto start = Steady::now();
    {
        QtAudio preloaded(clock, QtAudio::Options{.useAudioDevice = false, .folder = folder});
        for (const std::string& file : QtAudio::gameFiles()) {
            preloaded.open(isWave(file) ? DeviceKind::WaveAudio : DeviceKind::Sequencer, file);
        }
    }
    std::printf("preloading all eight files in the background took %.0f ms\n", msSince(start));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "render" && argc == 4) {
        return render(argv[2], argv[3]);
    }
    if (mode == "latency" && argc == 3) {
        return latency(argc, argv, argv[2]);
    }
    std::fprintf(stderr, "usage: %s render FOLDER OUTDIR | latency FOLDER\n", argv[0]);
    return 2;
}
