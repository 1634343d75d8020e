// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/null_audio.h"

#include <map>
#include <string>
#include <vector>

namespace ruftaslot::testing {

// The silent backend, keeping what the devices asked of it: "open FILE",
// "play FILE FROM", "stop FILE" and "close FILE", in order.
class RecordingAudio : public NullAudio {
public:
    using NullAudio::NullAudio;

    int open(sound::DeviceKind kind, const std::string& file) override {
        // Only a successful open is remembered and recorded, so a failed open (handle 0) leaves no
        // trace.
        const int handle = NullAudio::open(kind, file);
        if (handle != 0) {
            m_files[handle] = file;
            m_sent.push_back("open " + file);
        }
        return handle;
    }
    void play(int handle, std::int64_t fromMs) override {
        NullAudio::play(handle, fromMs);
        // Play, stop and close are recorded even for an unknown handle, whose file name then comes
        // out empty: "play  120".
        m_sent.push_back("play " + fileOf(handle) + " " + std::to_string(fromMs));
    }
    void stop(int handle) override {
        NullAudio::stop(handle);
        m_sent.push_back("stop " + fileOf(handle));
    }
    void close(int handle) override {
        NullAudio::close(handle);
        // The handle's name stays in m_files after closing, so later commands on that handle still
        // show the file.
        m_sent.push_back("close " + fileOf(handle));
    }

    const std::vector<std::string>& sent() const { return m_sent; }
    void clearSent() { m_sent.clear(); }

private:
    std::string fileOf(int handle) const {
        // An unknown handle maps to an empty string rather than inserting a new map entry.
        const auto found = m_files.find(handle);
        return found != m_files.end() ? found->second : std::string();
    }
    std::map<int, std::string> m_files;
    std::vector<std::string> m_sent;
};

} // namespace ruftaslot::testing
