// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ruftaslot::sound {

enum class DeviceKind { None, WaveAudio, Sequencer };

// The device a device type names, in any case: "waveaudio" or "sequencer"; None for others.
DeviceKind kindOfDeviceType(std::string_view deviceType);
// The device a file plays on by its name, where no device type is given: ".wav" on wave
// audio, any other on the sequencer.
DeviceKind kindOfFile(std::string_view file);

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
