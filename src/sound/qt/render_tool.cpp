// SPDX-License-Identifier: GPL-3.0-or-later
// ruftaslot-sound-render render FOLDER OUTDIR: decodes every sound file of the game in
//   FOLDER, synthesising the sequences as the program plays them, and writes each as
//   OUTDIR/NAME.wav, printing its length and how long that took (the sound font's
//   loading included for each sequence).
// ruftaslot-sound-render latency FOLDER [FILE]: starts the audio as the program does, then
//   plays every cue (or only FILE's) from its start position, cold (its first time), again
//   warm, each after a pause in which the output may idle, and once more while the output
//   runs; prints "play FILE PASS NS" (steady clock) just before each "play", how long "open"
//   plus "play" blocked and when its first frame was mixed. scripts/sound_latency.py times
//   what reaches the sound server.
#include "sound/cues.h"
#include "sound/qt/decode.h"
#include "sound/qt/qt_audio.h"
#include "sound/qt/sequence.h"
#include "toolkit/qt/qt_timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <sndfile.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace ruftaslot::sound;
using Steady = std::chrono::steady_clock;

double msSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

int render(const std::string& folder, const std::string& outDir) {
    const std::string font = findSoundFont();
    std::printf("sound font: %s\n", font.empty() ? "(none)" : font.c_str());
    std::filesystem::create_directories(outDir);
    int failures = 0;
    for (const CueSound& cue : kCues) {
        const std::string file = cue.file;
        const std::string path = (std::filesystem::path(folder) / file).string();
        const auto start = Steady::now();
        const std::optional<Pcm> pcm = kindOfDeviceType(cue.deviceType) == DeviceKind::WaveAudio
                                           ? decodeWave(path, 44100)
                                           : renderSequence(path, font, 44100);
        const double took = msSince(start);
        if (!pcm) {
            std::printf("%-13s cannot be decoded\n", file.c_str());
            ++failures;
            continue;
        }
        const std::string out = (std::filesystem::path(outDir) / (file + ".wav")).string();
        SF_INFO info{};
        info.samplerate = pcm->rate;
        info.channels = pcm->channels;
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

void runEvents(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
    }
}

long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch())
        .count();
}

int latency(int argc, char** argv, const std::string& folder, const std::string& only) {
    QCoreApplication app(argc, argv);
    ruftaslot::toolkit::qt::QtClock clock;
    const auto constructed = Steady::now();
    QtAudio audio(clock, QtAudio::Options{.folder = folder});
    std::printf("audible: %s, rate %d, sound font: %s, output ready in %.1f ms\n",
                audio.audible() ? "yes" : "no", audio.sampleRate(),
                audio.soundFont().empty() ? "(none)" : audio.soundFont().c_str(),
                msSince(constructed));
    // The program reaches its first cue no sooner than this after start-up.
    runEvents(1500);
    const std::string silence = (std::filesystem::temp_directory_path() /
                                 ("ruftaslot-silence-" + std::to_string(steadyNs()) + ".wav"))
                                    .string();
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(silence.c_str(), SFM_WRITE, &info);
        if (file != nullptr) {
            const std::vector<short> quiet(2 * 44100, 0);
            sf_writef_short(file, quiet.data(), 44100);
            sf_close(file);
        }
    }
    for (const char* pass : {"cold", "warm", "running"}) {
        for (const CueSound& cue : kCues) {
            if (!only.empty() && only != cue.file) {
                continue;
            }
            runEvents(300);
            // "running": the output is kept busy by a silent sound, as by a sound that is
            // still playing when the cue starts.
            const int busy =
                pass == std::string("running") ? audio.open(DeviceKind::WaveAudio, silence) : 0;
            audio.play(busy, 0);
            runEvents(busy != 0 ? 100 : 0);
            const bool paused = audio.paused();
            const auto start = Steady::now();
            std::printf("play %s %s %lld\n", cue.file, pass, steadyNs());
            const int handle = audio.open(kindOfDeviceType(cue.deviceType), cue.file);
            audio.play(handle, cue.from);
            const double blocked = msSince(start);
            std::optional<double> mixed;
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < (busy != 0 ? 300 : 700)) {
                if (!mixed) {
                    if (auto delay = audio.lastStartDelay()) {
                        mixed = blocked + static_cast<double>(delay->count()) / 1000.0;
                    }
                }
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                QThread::usleep(200);
            }
            std::printf("  %-13s %s: output %s before, open+play %.2f ms, first frame mixed "
                        "after %s ms\n",
                        cue.file, pass, paused ? "paused" : "running", blocked,
                        mixed ? std::to_string(*mixed).c_str() : "(never)");
            std::fflush(stdout);
            audio.stop(handle);
            audio.close(handle);
            audio.stop(busy);
            audio.close(busy);
        }
    }
    runEvents(300);
    std::printf("output %s at the end\n", audio.paused() ? "paused" : "running");
    std::filesystem::remove(silence);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "render" && argc == 4) {
        return render(argv[2], argv[3]);
    }
    if (mode == "latency" && (argc == 3 || argc == 4)) {
        return latency(argc, argv, argv[2], argc == 4 ? argv[3] : "");
    }
    std::fprintf(stderr, "usage: %s render FOLDER OUTDIR | latency FOLDER [FILE]\n", argv[0]);
    return 2;
}
