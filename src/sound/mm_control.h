#pragma once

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

    // Every command sent, with the settings it was sent under, for those who check
    // which cues were started.
    struct Sent {
        std::string command;
        std::string deviceType;
        std::string fileName;
        std::int64_t from;
    };
    const std::vector<Sent>& history() const { return m_history; }
    void clearHistory() { m_history.clear(); }

private:
    void close();

    std::string m_name;
    AudioBackend& m_backend;
    int m_handle = 0;
    std::vector<Sent> m_history;
};

// The machine window's two devices: MMControl1 for the drop effect, MMControl2
// for the spin effect and the tunes.
struct Devices {
    explicit Devices(AudioBackend& backend)
        : MMControl1("MMControl1", backend), MMControl2("MMControl2", backend) {}
    MMControl MMControl1;
    MMControl MMControl2;
};

// Starts a cue: device type, file, "open", From, "play".
void startCue(MMControl& device, std::string_view deviceType, std::string_view file,
              std::int64_t from);
// Starts a cue of the table with its device type, file and start position.
void startCue(MMControl& device, Cue cue);
// Stops a cue: "stop", then "close".
void stopCue(MMControl& device);

} // namespace ruftaslot::sound
