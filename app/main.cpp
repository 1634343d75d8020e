#include "sound/qt/qt_audio.h"
#include "toolkit/qt/help/qt_help_viewer.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/qt_display.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_timers.h"
#include "windows/game.h"

#include <QApplication>
#include <QScreen>

using namespace ruftaslot;
using namespace ruftaslot::toolkit::qt;

int main(int, char* argv[]) {
    // Every window at the game's scale, chosen from the desktop before Qt starts.
    applyGameScale(argv[0]);
    // The game takes no settings: Qt sees no options either.
    int argc = 1;
    QApplication application(argc, argv);
    const QSize desktop = screenTwips(QGuiApplication::primaryScreen()->availableGeometry().size());

    QtClock clock;
    QtTimerHost timers;
    toolkit::Screen screen(timers, desktop.width(), desktop.height());
    QtPictures pictures;
    QtDisplay display(screen, pictures);
    QtDialogs dialogs([&display] { return display.frontWindow(); });
    QtHelpViewer help;
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    sound::QtAudio audio(clock, {.folder = folder});
    windows::Game game({.screen = screen,
                        .clock = clock,
                        .dialogs = dialogs,
                        .pictures = pictures,
                        .help = help,
                        .audio = audio,
                        .programDir = folder});

    game.start();
    if (screen.ended()) {
        return 0;
    }
    return QApplication::exec();
}
