// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/cue.h"

#include <optional>
#include <string>
#include <vector>

namespace ruftaslot::wagering {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// A modal box for the player: a message with OK or Yes and No, or an input box with
// a prompt and a default answer. Texts are exact, CR LF line breaks included.
struct Box {
    bool input = false;
    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
    std::string defaultText;
    friend bool operator==(const Box&, const Box&) = default;
};

// The answer that changes nothing: No, OK, or nothing typed.
constexpr Answer declined(const Box& box) {
    return box.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

// What an action of the machine did, for the window to show: the sound commands in
// the order they were given, and a box to show last, whose answer goes back to
// Machine::answer(), which returns what happened next. The labels, lamps and
// buttons to show are in the session's view.
struct Outcome {
    std::vector<engine::SoundCommand> sounds;
    std::optional<Box> box;
    // The bankruptcy display has begun: pace it with bankruptcyAdvance().
    bool bankruptcyStarts = false;
    // The player is done: the greeting window comes back, which closes the machine.
    bool showGreeting = false;
    // The player leaves: the machine window closes, which ends the program.
    bool closeWindow = false;
    // What a screen reader says of the action, politely, once it is shown: "" for nothing.
    std::string announcement;

    void play(engine::Cue cue) { sounds.push_back(engine::SoundCommand::play(cue)); }
    void stop(engine::Device device) { sounds.push_back(engine::SoundCommand::stop(device)); }
};

} // namespace ruftaslot::wagering
