// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_backend.h"
#include "toolkit/clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ruftaslot::sound {

// How QtAudio finds its files, its sound font and its output.
struct QtAudioOptions {
    // False: never touch an audio device (tests and tools). True needs a running
    // QCoreApplication on this thread.
    bool useAudioDevice = true;
    // Where bare file names are looked up; empty: the current directory when opened.
    std::string folder;
    // The General MIDI sound font; empty: found in the system's usual places.
    std::string soundFont;
    // Read the game's eight sound files and load the sound font in the background from
    // the start, so that no cue ever waits for them.
    bool preloadGameFiles = true;
};

// The real audio: wave files decoded with libsndfile, sequences (Standard MIDI Files)
// synthesised as they play by FluidSynth's MIDI player with a General MIDI sound font,
// every open file mixed into one Qt audio output. Files are read once and cached until
// they change; preload() fills the cache in the background. Positions come from the
// samples the output has taken. Without an output device, positions advance with `clock`
// and nothing is synthesised; without a sound font, sequences are timed silence. Nothing
// here throws.
class QtAudio : public AudioBackend {
public:
    using Options = QtAudioOptions;

    explicit QtAudio(const toolkit::Clock& clock, Options options = {});
    ~QtAudio() override;
    QtAudio(const QtAudio&) = delete;
    QtAudio& operator=(const QtAudio&) = delete;

    // Reads these files (".wav" as wave audio, others as sequences) on a worker thread,
    // and loads a synthesiser for the tunes among them.
    void preload(const std::vector<std::string>& files);
    // The eight sound files of the game.
    static std::vector<std::string> gameFiles();

    // True while an output device takes the mixed sound.
    bool audible() const;
    // True while the output is paused because nothing sounds.
    bool paused() const;
    // The sound font in use; empty when there is none.
    const std::string& soundFont() const;
    int sampleRate() const;
    // Time from the last "play" to its first sample being mixed, once it has been.
    std::optional<std::chrono::microseconds> lastStartDelay() const;

    int open(DeviceKind kind, const std::string& file) override;
    std::int64_t lengthMs(int handle) const override;
    std::int64_t positionMs(int handle) const override;
    void play(int handle, std::int64_t fromMs) override;
    void stop(int handle) override;
    void close(int handle) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace ruftaslot::sound
