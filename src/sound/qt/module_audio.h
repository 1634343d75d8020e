// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_backend.h"
#include "toolkit/clock.h"

#include <memory>
#include <string>
#include <vector>

namespace ruftaslot::sound {

// The real audio lives in a module of its own (QtAudio with Qt Multimedia, FluidSynth,
// libsndfile: half the libraries the program would load), so that the program starts
// without it. This is what the module makes: the audio reading bare names from `folder`,
// the game's sounds already being read.
using MakeAudio = AudioBackend* (*)(const toolkit::Clock& clock, const std::string& folder);
inline constexpr const char* kMakeAudioSymbol = "ruftaslot_make_audio";
inline constexpr const char* kAudioModuleName = "ruftaslot-audio.so";

// The audio from the module, loaded when asked or when a file is first opened. Without
// a module that passes ModuleFile's checks and loads (a broken install), one line on
// standard error names each file found and why it was refused, and every open fails,
// as if no file could be read.
class ModuleFile;

class ModuleAudio : public AudioBackend {
public:
    // `modules`: where the module may be, the first found wins.
    ModuleAudio(const toolkit::Clock& clock, std::string folder, std::vector<std::string> modules);
    ~ModuleAudio() override;
    ModuleAudio(const ModuleAudio&) = delete;
    ModuleAudio& operator=(const ModuleAudio&) = delete;

    // Loads the module and starts reading the game's sounds, once; true when it runs.
    bool load();

    int open(DeviceKind kind, const std::string& file) override;
    std::int64_t lengthMs(int handle) const override;
    std::int64_t positionMs(int handle) const override;
    void play(int handle, std::int64_t fromMs) override;
    void stop(int handle) override;
    void close(int handle) override;

private:
    const toolkit::Clock& m_clock;
    std::string m_folder;
    std::vector<std::string> m_modules;
    bool m_tried = false;
    // Declared before the audio, so that it is closed after the audio is gone.
    std::unique_ptr<ModuleFile> m_file;
    std::unique_ptr<AudioBackend> m_audio;
};

} // namespace ruftaslot::sound
