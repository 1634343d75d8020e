// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/module_audio.h"

#include "sound/qt/module_file.h"

#include <cstdio>
#include <dlfcn.h>

namespace ruftaslot::sound {

// Nothing is loaded here. The clock is held by reference, so it must outlive this object.
ModuleAudio::ModuleAudio(const toolkit::Clock& clock, std::string folder,
                         std::vector<std::string> modules)
    : m_clock(clock), m_folder(std::move(folder)), m_modules(std::move(modules)) {}

// The module stays loaded to the end: its code runs the audio's threads and destructor.
ModuleAudio::~ModuleAudio() = default;

// This runs once. Later calls only report whether audio exists. Paths are tried in order: missing
// ones are skipped silently, and each refused one adds its reason. The first file that loads and
// exports the symbol decides the outcome, even if make() returns null.
bool ModuleAudio::load() {
    if (m_tried) {
        return m_audio != nullptr;
    }
    m_tried = true;
    std::string refusals;
    for (const std::string& path : m_modules) {
        auto file = std::make_unique<ModuleFile>(path);
        if (file->missing()) {
            continue;
        }
        std::string why = file->refusal();
        if (why.empty()) {
            // RTLD_NOW: a symbol the module lacks refuses it here, not at its first call.
            if (void* module = ::dlopen(file->loaderPath().c_str(), RTLD_NOW | RTLD_LOCAL)) {
                if (const auto make =
                        reinterpret_cast<MakeAudio>(::dlsym(module, kMakeAudioSymbol))) {
                    // Keeping the file keeps its descriptor open, so the /proc name the loader
                    // used stays valid.
                    m_file = std::move(file);
                    m_audio.reset(make(m_clock, m_folder));
                    return m_audio != nullptr;
                }
                why = std::string("it has no ") + kMakeAudioSymbol;
            } else {
                const char* error = ::dlerror();
                why = std::string("it cannot be loaded: ") + (error != nullptr ? error : "");
            }
        }
        // The text builds up as " a: why; b: why".
        refusals += (refusals.empty() ? " " : "; ") + path + ": " + why;
    }
    // No refusals means every listed path was missing.
    if (refusals.empty()) {
        std::string places;
        for (const std::string& path : m_modules) {
            places += " " + path;
        }
        std::fprintf(stderr,
                     "RuftaSlot: no sound, the audio module %s is missing (looked for%s).\n",
                     kAudioModuleName, places.empty() ? " nothing" : places.c_str());
    } else {
        std::fprintf(stderr, "RuftaSlot: no sound, the audio module is refused:%s.\n",
                     refusals.c_str());
    }
    return false;
}

int ModuleAudio::open(DeviceKind kind, const std::string& file) {
    // The first open() loads the module. After a failed load, every open() returns 0.
    return load() ? m_audio->open(kind, file) : 0;
}

std::int64_t ModuleAudio::lengthMs(int handle) const {
    // Until load() has succeeded, the other calls answer 0 or do nothing, and none of them loads
    // the module.
    return m_audio ? m_audio->lengthMs(handle) : 0;
}

std::int64_t ModuleAudio::positionMs(int handle) const {
    return m_audio ? m_audio->positionMs(handle) : 0;
}

void ModuleAudio::play(int handle, std::int64_t fromMs) {
    if (m_audio) {
        m_audio->play(handle, fromMs);
    }
}

void ModuleAudio::stop(int handle) {
    if (m_audio) {
        m_audio->stop(handle);
    }
}

void ModuleAudio::close(int handle) {
    if (m_audio) {
        m_audio->close(handle);
    }
}

} // namespace ruftaslot::sound
