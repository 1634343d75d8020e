#include "files/program_folders.h"
#include "sound/qt/qt_audio.h"
#include "startup.h"
#include "toolkit/qt/help/qt_help_viewer.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/qt_display.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_scale.h"
#include "toolkit/qt/qt_signals.h"
#include "toolkit/qt/qt_timers.h"
#include "windows/program.h"

#include <QApplication>

#include <optional>

using namespace ruftaslot;
using namespace ruftaslot::toolkit::qt;

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = app::prepareStart(argc, argv)) {
        return *status;
    }
    // Every window at the game's scale, chosen from the desktop before Qt starts.
    applyGameScale(argv[0]);
    // The game takes no settings: Qt sees no options either.
    argc = 1;
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ruftaslot.RuftaSlot"));
    // Run from the build tree everything stays in the program's folder; installed, the
    // players live in the user's data folder. A folder that cannot be made is reported
    // when the greeting enters it.
    const files::ProgramFolders folders = files::locateFolders(
        QCoreApplication::applicationDirPath().toStdString(), files::processEnvironment());
    files::makeSaveFolder(folders.saves);
    const QSize desktop = screenTwips(availableDesktop().size());

    QtClock clock;
    QtTimerHost timers;
    toolkit::Screen screen(timers, desktop.width(), desktop.height());
    QtPictures pictures(folders.assets.string());
    QtDisplay display(screen, pictures);
    QtDialogs dialogs([&display] { return display.frontWindow(); });
    QtHelpViewer help(folders.assets.string());
    sound::QtAudio audio(clock, {.folder = folders.assets.string()});
    windows::Program program({.screen = screen,
                              .clock = clock,
                              .dialogs = dialogs,
                              .pictures = pictures,
                              .help = help,
                              .audio = audio,
                              .saveDir = folders.saves.string()});

    // Signals and the end of the desktop session close the game as its close box does.
    QtEndRequests ending([&program] { return program.requestEnd(); });

    program.start();
    const int code = screen.ended() ? 0 : QApplication::exec();
    ending.endBySignal();
    return code;
}
