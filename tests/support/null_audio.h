// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/audio_backend.h"
#include "sound/clocked_position.h"
#include "toolkit/clock.h"

#include <cstdint>
#include <map>
#include <string>

namespace ruftaslot::testing {

// A silent backend whose positions advance with a clock. Files it knows open with
// their given length on a device of their kind; any other file fails to open, as a
// missing file does, and so does a known file on a device of the other kind.
class NullAudio : public sound::AudioBackend {
public:
    explicit NullAudio(const toolkit::Clock& clock) : m_clock(clock) {}

    // A file of the kind its name suggests: ".wav" is wave audio, anything else a sequence.
    void addFile(const std::string& file, std::int64_t lengthMs);
    void addFile(const std::string& file, std::int64_t lengthMs, sound::DeviceKind kind);
    // Knows every sound file of the cue table, with the table's lengths.
    void addGameFiles();

    int open(sound::DeviceKind kind, const std::string& file) override;
    std::int64_t lengthMs(int handle) const override;
    std::int64_t positionMs(int handle) const override;
    void play(int handle, std::int64_t fromMs) override;
    void stop(int handle) override;
    void close(int handle) override;

    int openCount() const { return static_cast<int>(m_open.size()); }

private:
    struct File {
        std::int64_t length = 0;
        sound::DeviceKind kind = sound::DeviceKind::None;
    };
    const toolkit::Clock& m_clock;
    std::map<std::string, File> m_files;
    std::map<int, sound::ClockedPosition> m_open;
    int m_next = 1;
};

} // namespace ruftaslot::testing
