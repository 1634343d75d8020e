// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/audio_backend.h"

#include <algorithm>
#include <cctype>

namespace ruftaslot::sound {

namespace {

// Lowers each byte through unsigned char so bytes above 127 never reach tolower as negative
// values; strings of different lengths never match.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace

DeviceKind kindOfDeviceType(std::string_view deviceType) {
    if (sameIgnoringCase(deviceType, "waveaudio")) {
        return DeviceKind::WaveAudio;
    }
    if (sameIgnoringCase(deviceType, "sequencer")) {
        return DeviceKind::Sequencer;
    }
    return DeviceKind::None;
}

DeviceKind kindOfFile(std::string_view file) {
    // Only a lowercase ending counts: "tune.WAV" goes to the sequencer, and so does a name with no
    // extension.
    return file.ends_with(".wav") ? DeviceKind::WaveAudio : DeviceKind::Sequencer;
}

} // namespace ruftaslot::sound
