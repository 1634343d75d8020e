#pragma once

#include "sound/audio_backend.h"
#include "toolkit/clock.h"

#include <cstdint>
#include <map>
#include <string>

namespace ruftaslot::sound {

// A silent backend whose positions advance with a clock. Files it knows open with
// their given length; any other file fails to open, as a missing file does.
class NullAudio : public AudioBackend {
public:
    explicit NullAudio(const toolkit::Clock& clock) : m_clock(clock) {}

    void addFile(const std::string& file, std::int64_t lengthMs) { m_files[file] = lengthMs; }
    // Knows every sound file the game uses, with plausible lengths.
    void addGameFiles();

    int open(DeviceKind kind, const std::string& file) override;
    std::int64_t lengthMs(int handle) const override;
    std::int64_t positionMs(int handle) const override;
    void play(int handle, std::int64_t fromMs) override;
    void stop(int handle) override;
    void close(int handle) override;

    int openCount() const { return static_cast<int>(m_open.size()); }

private:
    struct Voice {
        std::int64_t length = 0;
        std::int64_t position = 0;  // while stopped
        std::int64_t startedAt = 0;
        std::int64_t startedFrom = 0;
        bool playing = false;
    };
    const toolkit::Clock& m_clock;
    std::map<std::string, std::int64_t> m_files;
    std::map<int, Voice> m_open;
    int m_next = 1;
};

} // namespace ruftaslot::sound
