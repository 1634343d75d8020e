// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ruftaslot::sound {

// How the desktop's volume mixer names the game's audio stream.
struct StreamIdentity {
    // The application's name, and the stream's own (media.name).
    std::string name;
    std::string iconName;
    std::string id;
    // PulseAudio's media.role: what the stream is for.
    std::string role = "game";
};

// Puts the identity where PulseAudio's client library reads it when the audio connects
// (PULSE_PROP_OVERRIDE_* variables: Qt names the connection and the stream itself,
// and a plain PULSE_PROP_* loses to those names). Each property the user set in the environment
// stays the user's. Call before any thread starts: it changes the environment.
void describeAudioStream(const StreamIdentity& identity);

} // namespace ruftaslot::sound
