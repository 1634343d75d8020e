#include "message_help.h"
#include "sound/null_audio.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_timers.h"
#include "toolkit/qt/screen_window.h"
#include "windows/game.h"

#include <QApplication>
#include <QScreen>

using namespace ruftaslot;
using namespace ruftaslot::toolkit::qt;

int main(int, char* argv[]) {
    // The game takes no settings: Qt sees no options either.
    int argc = 1;
    QApplication application(argc, argv);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const int scale = QtScreenWindow::chooseScale(desktop.size());

    QtClock clock;
    QtTimerHost timers;
    toolkit::Screen screen(timers);
    QtPictures pictures;
    QtScreenWindow window(screen, pictures, scale);
    QtDialogs dialogs(&window, scale);
    app::MessageHelp help(dialogs);
    sound::NullAudio audio(clock);
    audio.addGameFiles();
    windows::Game game({.screen = screen, .clock = clock, .dialogs = dialogs, .pictures = pictures,
                        .help = help, .audio = audio,
                        .programDir = QCoreApplication::applicationDirPath().toStdString()});

    window.move(desktop.center() - window.rect().center());
    window.show();
    game.start();
    if (screen.ended()) {
        return 0;
    }
    return QApplication::exec();
}
