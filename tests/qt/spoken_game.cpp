// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a screen reader test plays it: its windows on the desktop with the
// program folder's pictures, help and Qt's boxes, silent, in the folder it is given,
// where Bob has an empty bank and the machine stands two coins short of a forced win
// of four Kings on the centre line. The draws of the first two pulls are replayed:
// the first loses on 3, 10, 20, 30 and offers the Hold buttons, the second brings the
// Kings.
// Usage: spoken_game FOLDER PROGRAM_FOLDER
#include "engine/draws.h"
#include "files/records.h"
#include "support/core_game.h"
#include "support/null_audio.h"
#include "toolkit/qt/help/qt_help_viewer.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_scale.h"
#include "toolkit/qt/qt_timers.h"
#include "windows/accessibility.h"
#include "windows/program.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace ruftaslot;

namespace {

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

double u(int v, int n) { return (v + 0.5) / n; }

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: spoken_game FOLDER PROGRAM_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    write(folder + "/Bob.rft", files::encodePlayer(engine::GameState{}));
    // The second coin bet makes CycleBets 10, inside bet 1's window, with one quota
    // left: for the four Kings the draws below choose.
    engine::GameState machine;
    machine.CycleBets = 8;
    machine.Quota.fill(0);
    machine.Quota[14] = 1;
    write(folder + "/Reel.rfm", files::encodeMachine(machine));

    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    toolkit::qt::QtClock clock;
    toolkit::qt::QtTimerHost timers;
    toolkit::Screen screen(timers);
    toolkit::qt::QtPictures pictures(argv[2]);
    toolkit::qt::prepareApplication(pictures);
    windows::installAccessibility();
    windows::Program* shown = nullptr;
    toolkit::qt::QtDialogs dialogs(
        [&shown] { return shown != nullptr ? shown->frontWindow() : nullptr; });
    toolkit::qt::QtHelpViewer help(argv[2]);
    testing::NullAudio audio(clock);
    // The pulls are replayed, the reels braking as they do.
    std::vector<double> draws = testing::CoreGame::landingOn({3, 10, 20, 30});
    draws.push_back(u(4, 12));
    for (double value : {u(3, 38), u(10, 38), u(20, 38), u(30, 38), u(1, 2), u(14, 20), u(9, 38),
                         u(1, 3), u(0, 8), u(2, 8), u(50, 200), u(120, 200), u(10, 200)}) {
        draws.push_back(value);
    }
    engine::ReplayDraws forced(draws);
    windows::Program game({.screen = screen,
                           .clock = clock,
                           .dialogs = dialogs,
                           .pictures = pictures,
                           .help = help,
                           .audio = audio,
                           .saveDir = folder,
                           .desktop = toolkit::qt::availableDesktop(),
                           .draws = &forced});
    shown = &game;
    game.ending().onEnd = [] {
        // exit(), not quit(): Qt would first ask the windows to close, and they
        // close only through the game.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    };
    game.start();
    return game.ending().ended() ? 0 : QApplication::exec();
}
