// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mm_control.h"

#include <algorithm>
#include <cctype>

namespace ruftaslot::sound {

namespace {

// Commands match in any case: "PLAY" lowers to "play"; any other text matches no branch and is
// ignored.
std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

MMControl::~MMControl() { close(); }

// Stops before closing; zeroing the handle makes a second close, such as the destructor's after a
// "close" command, do nothing.
void MMControl::close() {
    if (m_handle != 0) {
        m_backend.stop(m_handle);
        m_backend.close(m_handle);
        m_handle = 0;
    }
}

void MMControl::Command(std::string_view command) {
    const std::string cmd = lowered(command);
    if (cmd == "open") {
        // Opening a new file on a device closes what it had open.
        close();
        // An unknown device type, an empty file name or a failed open leaves the handle at 0, so
        // play and stop then do nothing until a later open succeeds.
        const DeviceKind kind = kindOfDeviceType(DeviceType);
        if (kind != DeviceKind::None && !FileName.empty()) {
            m_handle = m_backend.open(kind, FileName);
        }
    } else if (cmd == "play") {
        if (m_handle != 0) {
            // Length comes from the opened file, so From 500 on a 400 ms file plays from 400, its
            // end; a negative From plays from 0.
            m_backend.play(m_handle, std::clamp<std::int64_t>(From, 0, Length()));
        }
    } else if (cmd == "stop") {
        if (m_handle != 0) {
            m_backend.stop(m_handle);
        }
    } else if (cmd == "close") {
        close();
    }
}

std::int64_t MMControl::Position() const {
    return m_handle != 0 ? m_backend.positionMs(m_handle) : 0;
}

std::int64_t MMControl::Length() const { return m_handle != 0 ? m_backend.lengthMs(m_handle) : 0; }

void startCue(MMControl& device, std::string_view deviceType, std::string_view file,
              std::int64_t from) {
    // Open reads DeviceType and FileName, so they are set before it; From is set before play,
    // which clamps it to the newly opened file.
    device.DeviceType = std::string(deviceType);
    device.FileName = std::string(file);
    device.Command("open");
    device.From = from;
    device.Command("play");
}

void stopCue(MMControl& device) {
    device.Command("stop");
    device.Command("close");
}

void Devices::play(engine::Cue cue) {
    const CueSound& sound = cueSound(cue);
    startCue(device(engine::deviceOf(cue)), sound.deviceType, sound.file, sound.from);
}

void Devices::stop(engine::Device which) { stopCue(device(which)); }

void Devices::replayIfEnded(engine::Device which) {
    MMControl& shown = device(which);
    // With nothing open both sides are 0, so the test passes, but stop and play on handle 0 do
    // nothing.
    if (shown.Position() == shown.Length()) {
        shown.Command("stop");
        shown.From = 0;
        shown.Command("play");
    }
}

void Devices::setSilent(bool silent) {
    m_silent = silent;
    if (silent) {
        stop(engine::Device::MMControl1);
        stop(engine::Device::MMControl2);
    }
}

void Devices::run(const engine::SoundCommand& command) {
    switch (command.kind) {
    case engine::SoundCommand::Kind::Play:
        // Only Play and ReplayIfEnded wait on silence; Stop runs regardless, so a cue can still be
        // cut off.
        if (!m_silent) {
            play(command.cue);
        }
        break;
    case engine::SoundCommand::Kind::Stop:
        stop(command.device);
        break;
    case engine::SoundCommand::Kind::ReplayIfEnded:
        if (!m_silent) {
            replayIfEnded(command.device);
        }
        break;
    }
}

} // namespace ruftaslot::sound
