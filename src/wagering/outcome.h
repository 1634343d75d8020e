// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/cue.h"

#include <optional>
#include <string>
#include <vector>

namespace ruftaslot::wagering {

// YesNoDefaultNo: Yes and No with No pressed by Enter, for a question whose Yes cannot
// be undone.
enum class Buttons { Ok, YesNo, YesNoDefaultNo };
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
    return box.buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

// Which of the machine window's timers run once an outcome is shown: the pace of a spin
// or of the bankruptcy display, and the count-up of a win.
struct Timers {
    bool pace = false;
    bool countUp = false;
    friend bool operator==(const Timers&, const Timers&) = default;
};

// What an action did, for the window to show: the sound commands in the order they
// were given, which timers run, where the program goes, what a screen reader is told,
// and a box to show last, whose answer goes back to the rules, which return what
// happened next. What the windows show is in the views.
struct Outcome {
    std::vector<engine::SoundCommand> sounds;
    std::optional<Box> box;
    // Set by every action of the machine.
    std::optional<Timers> timers;
    // The player is done: the greeting window comes back, which closes the machine.
    bool showGreeting = false;
    // The player leaves: the machine window closes.
    bool closeWindow = false;
    // The player chosen is loaded: the machine window opens.
    bool openMachine = false;
    // The program ends.
    bool endProgram = false;
    // The player turned the sound on or off: kept as the player's setting.
    std::optional<bool> sound;
    // What a screen reader says of the action, politely, once it is shown: "" for nothing.
    std::string announcement;

    void play(engine::Cue cue) { sounds.push_back(engine::SoundCommand::play(cue)); }
    void stop(engine::Device device) { sounds.push_back(engine::SoundCommand::stop(device)); }
};

} // namespace ruftaslot::wagering
