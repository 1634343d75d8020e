/*
 * Stands in for real audio: known file names map to lengths, and each open makes a voice under a
 * fresh handle whose position, while playing, comes from the shared clock. Stop freezes that
 * position; close forgets the voice, after which calls on its handle return 0 or do nothing.
 */
#include "sound/null_audio.h"

#include <algorithm>

namespace ruftaslot::sound {

void NullAudio::addGameFiles() {
    addFile("reel.wav", 3000);
    addFile("drop.wav", 400);
    addFile("sndone.dat", 6000);
    addFile("sndtwo.dat", 3000);
    addFile("sndthree.dat", 4000);
    addFile("sndfour.dat", 5000);
    addFile("sndfive.dat", 2500);
    addFile("sndsix.dat", 5000);
}

int NullAudio::open(DeviceKind kind, const std::string& file) {
    auto found = m_files.find(file);
    if (kind == DeviceKind::None || found == m_files.end()) {
        return 0;
    }
    // Handles start at 1 and only grow, so 0 never names a voice.
    const int handle = m_next++;
    m_open[handle] = Voice{found->second, 0, 0, 0, false};
    return handle;
}

std::int64_t NullAudio::lengthMs(int handle) const {
    auto found = m_open.find(handle);
    return found == m_open.end() ? 0 : found->second.length;
}

std::int64_t NullAudio::positionMs(int handle) const {
    auto found = m_open.find(handle);
    if (found == m_open.end()) {
        return 0;
    }
    const Voice& voice = found->second;
    if (!voice.playing) {
        return voice.position;
    }
    // From 1000 at clock 5000 on a 3000 ms voice: clock 6500 gives 2500, clock 7000 onward stays
    // 3000.
    return std::min(voice.length, voice.startedFrom + (m_clock.nowMs() - voice.startedAt));
}

void NullAudio::play(int handle, std::int64_t fromMs) {
    auto found = m_open.find(handle);
    if (found == m_open.end()) {
        return;
    }
    Voice& voice = found->second;
    voice.playing = true;
    voice.startedAt = m_clock.nowMs();
    voice.startedFrom = std::clamp<std::int64_t>(fromMs, 0, voice.length);
}

void NullAudio::stop(int handle) {
    auto found = m_open.find(handle);
    if (found == m_open.end()) {
        return;
    }
    // Reads the running position before clearing playing, which would otherwise return the old
    // resting one.
    found->second.position = positionMs(handle);
    found->second.playing = false;
}

void NullAudio::close(int handle) { m_open.erase(handle); }

} // namespace ruftaslot::sound
