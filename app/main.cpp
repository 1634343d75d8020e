// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/program_folders.h"
#include "files/standard_descriptors.h"
#include "forms/frm_ruftaslot.h"
#include "sound/qt/module_audio.h"
#include "startup.h"
#include "toolkit/qt/help/qt_help_viewer.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_scale.h"
#include "toolkit/qt/qt_settings.h"
#include "toolkit/qt/qt_signals.h"
#include "toolkit/qt/qt_timers.h"
#include "windows/accessibility.h"
#include "windows/program.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdlib>
#include <optional>

using namespace ruftaslot;
using namespace ruftaslot::toolkit::qt;

namespace {

// When its display connection breaks, Qt ends the process itself with exit(): an exit
// handler is the one place left to save the player, and it can reach the game only
// through this pointer, set while the game runs.
windows::Program* g_running = nullptr;

extern "C" void saveOnExit() {
    if (g_running != nullptr) {
        windows::Program* program = g_running;
        g_running = nullptr;
        program->saveWithoutWindows();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    files::ensureStandardDescriptors();
    app::DisplayCheck display;
    if (const std::optional<int> status = app::prepareStart(argc, argv, display)) {
        return *status;
    }
    // Every window at the game's scale, chosen from the desktop before Qt starts.
    applyGameScale(argv[0], windowInside(forms::kMachineWidth, forms::kMachineHeight));
    // The game takes no settings: Qt sees no options either.
    argc = 1;
    QApplication application(argc, argv);
    display.release();
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ruftaslot.RuftaSlot"));
    // Run from the build tree everything stays in the program's folder; installed, the
    // players live in the user's data folder. A folder that cannot be made is reported
    // when the greeting enters it.
    const files::ProgramFolders folders = files::locateFolders(
        QCoreApplication::applicationDirPath().toStdString(), files::processEnvironment());
    files::makeSaveFolder(folders.saves);
    const QRect desktop = availableDesktop();
    const QSize desktopTwips = screenTwips(desktop.size());

    QtClock clock;
    QtTimerHost timers;
    toolkit::Screen screen(timers, desktopTwips.width(), desktopTwips.height());
    QtPictures pictures(folders.assets.string(), application.devicePixelRatio());
    prepareApplication(pictures);
    windows::installAccessibility();
    windows::Program* shown = nullptr;
    QtDialogs dialogs([&shown] { return shown != nullptr ? shown->frontWindow() : nullptr; });
    QtHelpViewer help(folders.assets.string());
    // The audio is loaded, its sounds read and the synthesiser warmed once the greeting
    // is up: nothing sounds before the machine window.
    const QString programDir = QCoreApplication::applicationDirPath();
    sound::ModuleAudio audio(
        clock, folders.assets.string(),
        {QDir(programDir).filePath(sound::kAudioModuleName).toStdString(),
         QDir(programDir)
             .filePath(QStringLiteral(RUFTASLOT_INSTALLED_MODULES "/") + sound::kAudioModuleName)
             .toStdString()});
    // Sound off, the audio is not loaded at all: it loads when the player turns it on.
    QtSettings settings(folders.settings.string());
    afterFirstFrame([&audio, &settings] {
        if (settings.soundOn()) {
            audio.load();
        }
    });
    windows::Program program({.screen = screen,
                              .clock = clock,
                              .dialogs = dialogs,
                              .pictures = pictures,
                              .help = help,
                              .audio = audio,
                              .saveDir = folders.saves.string(),
                              .desktop = desktop,
                              .settings = &settings});
    shown = &program;
    program.ending().onEnd = [&program] {
        program.hideWindows();
        // exit(), not quit(): Qt would first ask the windows to close, and they
        // close only through the game.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    };

    // Signals and the end of the desktop session close the game as its close box does.
    QtEndRequests ending([&program] { return program.requestEnd(); });

    g_running = &program;
    std::atexit(saveOnExit);
    program.start();
    const int code = program.ending().ended() ? 0 : QApplication::exec();
    g_running = nullptr;
    ending.endBySignal();
    return code;
}
