// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <string>

namespace ruftaslot::engine {
class Draws;
}
namespace ruftaslot::files {
class FileSystem;
}
namespace ruftaslot::sound {
class AudioBackend;
}
namespace ruftaslot::toolkit {
class Clock;
class Dialogs;
class HelpViewer;
class Pictures;
class Screen;
class Settings;
} // namespace ruftaslot::toolkit

namespace ruftaslot::windows {

// What the program, or a test, supplies: the screen with its timers and free area, the clock,
// the dialogs, the picture loader, the help viewer, the audio, the folder the players
// and the machine are saved in (made the current directory at start-up), and where
// given, the files and the draws.
struct Platform {
    toolkit::Screen& screen;
    toolkit::Clock& clock;
    toolkit::Dialogs& dialogs;
    toolkit::Pictures& pictures;
    toolkit::HelpViewer& help;
    sound::AudioBackend& audio;
    std::string saveDir;
    // The desktop's free area the windows stand in, in the game's pixels.
    QRect desktop{0, 0, 640, 480};
    // The files the records go through; the real disk when not given.
    files::FileSystem* files = nullptr;
    // The draws the game pulls with; the program's own generator, seeded from the clock
    // at every load of the machine window, when not given.
    engine::Draws* draws = nullptr;
    // Where the player's settings are kept; when not given, the sound is on and a
    // change holds for this run alone.
    toolkit::Settings* settings = nullptr;
};

} // namespace ruftaslot::windows
