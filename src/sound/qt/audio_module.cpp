// SPDX-License-Identifier: GPL-3.0-or-later
// The module the program loads once its first window is up: the real audio.
#include "sound/qt/module_audio.h"
#include "sound/qt/qt_audio.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT ruftaslot::sound::AudioBackend*
ruftaslot_make_audio(const ruftaslot::toolkit::Clock& clock, const std::string& folder) {
    return new ruftaslot::sound::QtAudio(clock, {.folder = folder, .preloadGameFiles = true});
}

// The loader casts what it finds to this type: fails to compile when the two part.
[[maybe_unused]] constexpr ruftaslot::sound::MakeAudio kSameType = &ruftaslot_make_audio;
