// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/null_audio.h"

#include "sound/cues.h"

#include <algorithm>

namespace ruftaslot::testing {

void NullAudio::addFile(const std::string& file, std::int64_t lengthMs) {
    // The device kind is taken from the file name through sound::kindOfFile.
    addFile(file, lengthMs, sound::kindOfFile(file));
}

void NullAudio::addFile(const std::string& file, std::int64_t lengthMs, sound::DeviceKind kind) {
    // A negative length becomes 0, and adding the same name again replaces the earlier entry.
    m_files[file] = File{std::max<std::int64_t>(0, lengthMs), kind};
}

void NullAudio::addGameFiles() {
    for (const sound::CueSound& cue : sound::kCues) {
        addFile(cue.file, cue.lengthMs, sound::kindOfDeviceType(cue.deviceType));
    }
}

int NullAudio::open(sound::DeviceKind kind, const std::string& file) {
    auto found = m_files.find(file);
    // Handle 0 means the open failed: the file is unknown, the kind is None, or the file belongs
    // to a device of the other kind.
    if (kind == sound::DeviceKind::None || found == m_files.end() || found->second.kind != kind) {
        return 0;
    }
    // Handles count up from 1 and are never reused, so a closed handle stays unknown from then on.
    const int handle = m_next++;
    m_open[handle] = sound::ClockedPosition{.length = found->second.length};
    return handle;
}

std::int64_t NullAudio::lengthMs(int handle) const {
    auto found = m_open.find(handle);
    // An unknown or closed handle reports a length of 0, and its position below is also 0.
    return found == m_open.end() ? 0 : found->second.length;
}

std::int64_t NullAudio::positionMs(int handle) const {
    auto found = m_open.find(handle);
    return found == m_open.end() ? 0 : found->second.at(m_clock.nowMs());
}

void NullAudio::play(int handle, std::int64_t fromMs) {
    // play and stop on an unknown handle do nothing.
    auto found = m_open.find(handle);
    if (found != m_open.end()) {
        found->second.play(m_clock.nowMs(), fromMs);
    }
}

void NullAudio::stop(int handle) {
    auto found = m_open.find(handle);
    if (found != m_open.end()) {
        found->second.stop(m_clock.nowMs());
    }
}

// Erasing from the map makes closing an unknown handle harmless.
void NullAudio::close(int handle) { m_open.erase(handle); }

} // namespace ruftaslot::testing
