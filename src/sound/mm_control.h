// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/cue.h"
#include "sound/audio_backend.h"
#include "sound/cues.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ruftaslot::sound {

// A multimedia device control: set DeviceType ("waveaudio" or "sequencer") and
// FileName, send "open", set From (milliseconds) and send "play"; "stop" halts,
// "close" releases the file. Commands return at once and never fail loudly: a file
// that cannot be opened, or a command with nothing open, leaves the device silent.
class MMControl {
public:
    MMControl(std::string name, AudioBackend& backend)
        : m_name(std::move(name)), m_backend(backend) {}
    ~MMControl();
    MMControl(const MMControl&) = delete;
    MMControl& operator=(const MMControl&) = delete;

    std::string DeviceType;
    std::string FileName;
    std::int64_t From = 0;

    void Command(std::string_view command);
    std::int64_t Position() const;
    std::int64_t Length() const;

    const std::string& name() const { return m_name; }
    bool isOpen() const { return m_handle != 0; }

private:
    void close();

    std::string m_name;
    AudioBackend& m_backend;
    int m_handle = 0;
};

// Starts a file on a device: device type, file, "open", From, "play".
void startCue(MMControl& device, std::string_view deviceType, std::string_view file,
              std::int64_t from);
// Stops a device: "stop", then "close".
void stopCue(MMControl& device);

// The machine window's two devices: MMControl1 for the drop effect, MMControl2
// for the spin effect and the tunes. The game speaks to them by cue.
struct Devices {
    explicit Devices(AudioBackend& backend)
        : MMControl1("MMControl1", backend), MMControl2("MMControl2", backend) {}
    MMControl MMControl1;
    MMControl MMControl2;

    MMControl& device(engine::Device device) {
        return device == engine::Device::MMControl1 ? MMControl1 : MMControl2;
    }
    // Starts a cue of the table on its device, with its file and start position.
    void play(engine::Cue cue);
    // Stops what a device plays and releases its file.
    void stop(engine::Device device);
    // Starts a device's file again from its beginning once it has played to its end.
    void replayIfEnded(engine::Device device);
    std::int64_t position(engine::Device which) { return device(which).Position(); }
    std::int64_t length(engine::Device which) { return device(which).Length(); }
    void run(const engine::SoundCommand& command);
    // Silent: what plays stops at once, and nothing starts until the sound is on again.
    void setSilent(bool silent);
    bool silent() const { return m_silent; }

private:
    bool m_silent = false;
};

} // namespace ruftaslot::sound
