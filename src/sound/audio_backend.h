#pragma once

#include <cstdint>
#include <string>

namespace ruftaslot::sound {

enum class DeviceKind { None, WaveAudio, Sequencer };

// What sounds the devices' files: opens a file of a kind, plays it from a position,
// and reports where it is. Every call returns at once; a handle of 0 means the file
// could not be opened, and every call on handle 0 does nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int open(DeviceKind kind, const std::string& file) = 0;
    virtual std::int64_t lengthMs(int handle) const = 0;
    virtual std::int64_t positionMs(int handle) const = 0;
    virtual void play(int handle, std::int64_t fromMs) = 0;
    virtual void stop(int handle) = 0;
    virtual void close(int handle) = 0;
};

} // namespace ruftaslot::sound
