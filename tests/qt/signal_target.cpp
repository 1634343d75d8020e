// SPDX-License-Identifier: GPL-3.0-or-later
// A game on the real Qt event loop and signal plumbing, brought to a chosen moment
// in the folder it is given (which holds Bob.rft); prints "ready" once there and
// plays on until a signal ends it.
// Usage: signal_target FOLDER greeting|bet|countup|spin|loan|congratulation
#include "engine/draws.h"
#include "runtime_folder.h"
#include "support/fake_pictures.h"
#include "support/null_audio.h"
#include "support/recording_help.h"
#include "support/scripted_draws.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/qt_signals.h"
#include "toolkit/qt/qt_timers.h"
#include "windows/program.h"

#include <QGroupBox>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using namespace ruftaslot;
using namespace ruftaslot::toolkit::qt;

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: signal_target FOLDER SCENARIO\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string scenario = argv[2];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ruftaslot::testing::useTestRuntimeFolder();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    QtClock clock;
    QtTimerHost timers;
    toolkit::Screen screen(timers);
    testing::FakePictures pictures;
    windows::Program* shown = nullptr;
    QtDialogs dialogs([&shown] { return shown != nullptr ? shown->frontWindow() : nullptr; });
    testing::RecordingHelp help;
    testing::NullAudio audio(clock);
    audio.addGameFiles();
    testing::ScriptedDraws draws;
    windows::Program game({.screen = screen,
                           .clock = clock,
                           .dialogs = dialogs,
                           .pictures = pictures,
                           .help = help,
                           .audio = audio,
                           .saveDir = folder,
                           .draws = &draws});
    shown = &game;
    game.ending().onEnd = [&game] {
        game.hideWindows();
        // exit(), not quit(): Qt would first ask the windows to close, and they
        // close only through the game.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    };
    QtEndRequests ending([&game] { return game.requestEnd(); });
    game.start();

    auto& greeting = game.greeting();
    auto& machine = game.machine();
    engine::GameState& state = game.state();
    auto enter = [&] {
        greeting.Command1->click();
        const auto& items = greeting.File1->files();
        const auto found = std::find(items.begin(), items.end(), "Bob.rft");
        greeting.File1->setCurrentRow(static_cast<int>(found - items.begin()));
        greeting.Command6->click();
    };
    const auto boxOpen = [] { return QApplication::activeModalWidget() != nullptr; };
    std::function<void()> act;
    std::function<bool()> ready;
    if (scenario == "greeting") {
        act = [&] { greeting.Command1->click(); };
        ready = [&] { return greeting.Frame1->isVisible(); };
    } else if (scenario == "bet") {
        act = [&] {
            enter();
            for (int coin = 0; coin < 3; ++coin) {
                machine.Command3->click();
            }
        };
        ready = [&] { return state.Bet == 3; };
    } else if (scenario == "countup") {
        act = [&] {
            enter();
            // A coin bet makes CycleBets 10, in bet 1's window for a forced win, and the
            // draws build four Kings, which pay 100.
            state.CycleBets = 9;
            const auto u = [](int v, int n) { return (v + 0.5) / n; };
            draws.replay({u(3, 38), u(10, 38), u(20, 38), u(30, 38), u(1, 2), u(14, 20), u(9, 38),
                          u(1, 3), u(0, 8), u(2, 8), u(50, 200), u(120, 200), u(10, 200)});
            machine.Command3->click();
            machine.Command1->click();
        };
        ready = [&] { return state.WinAmount > 0 && state.WinAmount < 95; };
    } else if (scenario == "spin") {
        act = [&] {
            enter();
            machine.Command5->click();
            machine.Command1->click();
        };
        ready = [&] { return game.busy(); };
    } else if (scenario == "loan") {
        act = [&] {
            enter();
            machine.Command3->click(); // the loan office asks, in a modal box
        };
        ready = boxOpen;
    } else if (scenario == "congratulation") {
        act = [&] {
            enter();
            machine.userClose(); // the exit sequence congratulates, in a modal box
        };
        ready = boxOpen;
    } else {
        std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
        return 2;
    }
    QTimer::singleShot(0, act);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ready()) {
            poll.stop();
            std::printf("ready\n");
            std::fflush(stdout);
        }
    });
    poll.start(5);

    const int code = game.ending().ended() ? 0 : QApplication::exec();
    ending.endBySignal();
    return code;
}
