// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/qt/module_audio.h"

#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace ruftaslot::sound {

ModuleAudio::ModuleAudio(const toolkit::Clock& clock, std::string folder,
                         std::vector<std::string> modules)
    : m_clock(clock), m_folder(std::move(folder)), m_modules(std::move(modules)) {}

// The module stays loaded to the end: its code runs the audio's threads and destructor.
ModuleAudio::~ModuleAudio() = default;

bool ModuleAudio::load() {
    if (m_tried) {
        return m_audio != nullptr;
    }
    m_tried = true;
    QString errors;
    for (const std::string& path : m_modules) {
        const QString file = QString::fromStdString(path);
        if (!QFileInfo(file).isFile()) {
            continue;
        }
        QLibrary module(file);
        const auto make = reinterpret_cast<MakeAudio>(module.resolve(kMakeAudioSymbol));
        if (make != nullptr) {
            m_audio.reset(make(m_clock, m_folder));
            return m_audio != nullptr;
        }
        errors += QStringLiteral(" ") + module.errorString();
    }
    std::fprintf(stderr, "RuftaSlot: no sound, the audio module %s is missing or broken.%s\n",
                 kAudioModuleName, qPrintable(errors));
    return false;
}

int ModuleAudio::open(DeviceKind kind, const std::string& file) {
    return load() ? m_audio->open(kind, file) : 0;
}

std::int64_t ModuleAudio::lengthMs(int handle) const {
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
