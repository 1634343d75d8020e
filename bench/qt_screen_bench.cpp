// Measures the screen window: time from process start to the first frame of the
// machine window (or of an empty window of the same size), peak memory, and the
// time to draw one frame while all four reels move.
//
//   qt_screen_bench machine|empty [scale]        first frame, then exit
//   qt_screen_bench spin|spin-empty [scale]      per-frame drawing time
//   qt_screen_bench show[-greeting|-pay|-minimised] [scale] [stops...]
//                                                shows the machine window and stays
#include "engine/reel_strip.h"
#include "forms/frm_greeting.h"
#include "forms/frm_pay.h"
#include "forms/frm_ruftaslot.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_timers.h"
#include "toolkit/qt/screen_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace ruftaslot;

namespace {

long long wallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Prints the wall-clock time of the first frame drawn, then quits.
class FirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::printf("first-frame-wall-ns %lld\npeak-kb %ld\n", wallNs(), peakKb());
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// The machine window as its load leaves it, without the game's handlers.
void loadMachine(forms::FrmRuftaSlot& form, toolkit::Pictures& pictures, const int stops[4]) {
    form.show();
    for (int i = 0; i < 4; ++i) {
        form.Picture1[static_cast<std::size_t>(i)]->setPicture(
            pictures.builtIn(i == 3 ? "strip-b" : "strip-a"), i == 3 ? "strip-b" : "strip-a");
        form.Picture1[static_cast<std::size_t>(i)]->setTop(
            engine::kReelTop[static_cast<std::size_t>(stops[i])]);
    }
    const char* files[][2] = {
        {"Picture6", "rftg.dat"},    {"Picture2", "rftf.dat"},    {"Picture5", "rfte.dat"},
        {"Picture4", "rftc.dat"},    {"Picture3", "rftb.dat"},    {"Picture7", "rfta.dat"},
        {"Image2(0)", "arrow1.dat"}, {"Image2(1)", "arrow1.dat"}, {"Image2(2)", "arrow1.dat"},
        {"Image3", "payouts.dat"},   {"Image1", "rftd.dat"}};
    for (const auto& [control, file] : files) {
        if (auto picture = pictures.load(file)) {
            form.find(control)->setPicture(picture, file);
        }
    }
    form.Label16->setCaption("Best Score   ABC  120 Coins");
    form.Label8->setCaption(" 250");
    form.Label11->setCaption(" 60 ");
    form.Label12->setCaption(" 45 ");
    form.Label13->setCaption(" 0 ");
    form.Label17->setCaption(" 75% ");
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "machine";
    const int scale = argc > 2 ? std::atoi(argv[2]) : 2;
    int qtArgc = 1;
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(qtArgc, argv);
    if (std::getenv("BENCH_STEPS") != nullptr) {
        std::fprintf(stderr, "application %lld ms\n", sinceMain.elapsed());
    }

    toolkit::qt::QtTimerHost timers;
    toolkit::Screen screen(timers);
    toolkit::qt::QtPictures pictures;
    const bool empty = mode == "empty" || mode == "spin-empty";
    std::unique_ptr<QWidget> window;
    std::unique_ptr<forms::FrmRuftaSlot> form;
    if (empty) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(640 * scale, 480 * scale);
    } else {
        auto screenWindow = std::make_unique<toolkit::qt::QtScreenWindow>(screen, pictures, scale);
        form = std::make_unique<forms::FrmRuftaSlot>(screen);
        int stops[4] = {37, 0, 12, 25};
        for (int i = 0; i < 4 && i + 3 < argc; ++i) {
            stops[i] = std::clamp(std::atoi(argv[i + 3]), 0, 37);
        }
        loadMachine(*form, pictures, stops);
        window = std::move(screenWindow);
    }
    window->move(0, 0);
    if (std::getenv("BENCH_STEPS") != nullptr) {
        std::fprintf(stderr, "window loaded %lld ms\n", sinceMain.elapsed());
    }

    if (mode == "machine" || mode == "empty") {
        FirstFrame watcher;
        window->installEventFilter(&watcher);
        window->show();
        return QApplication::exec();
    }
    window->show();
    // The other windows over the machine window, to look at.
    forms::FrmGreeting greeting(screen);
    forms::FrmPay pay(screen);
    if (mode == "show-greeting") {
        greeting.show();
        greeting.Text1->setText("RuftaSlot v1.02\r\nA four-reel slot machine.\r\n");
        for (auto* control : std::initializer_list<toolkit::Control*>{
                 greeting.Frame1, greeting.File1, greeting.Command4, greeting.Command5,
                 greeting.Command6, greeting.Text2}) {
            control->setVisible(true);
        }
        greeting.Command1->setEnabled(false);
        greeting.Command2->setEnabled(false);
        greeting.File1->setPath(".");
        greeting.Text2->setText("Ann");
    } else if (mode == "show-pay") {
        form->setEnabled(false);
        pay.show();
        if (auto picture = pictures.load("payout.dat")) {
            pay.Picture1->setPicture(picture, "payout.dat");
        }
    } else if (mode == "show-minimised") {
        form->setWindowState(toolkit::WindowState::Minimized);
    }
    if (mode.rfind("show", 0) == 0) {
        return QApplication::exec();
    }
    // Frames with every reel moving, as during a spin.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    std::vector<double> frames;
    QElapsedTimer timer;
    for (int frame = 0; frame < 400; ++frame) {
        if (form) {
            for (int reel = 0; reel < 4; ++reel) {
                auto* picture = form->Picture1[static_cast<std::size_t>(reel)];
                int top = picture->top() + 180 + 15 * reel;
                if (top > engine::kReelTop[37]) {
                    top = engine::kReelTop[0];
                }
                picture->setTop(top);
            }
        } else {
            // The same four columns of the reel window, as the machine repaints them.
            for (int reel = 0; reel < 4; ++reel) {
                window->update((72 + 78 * reel) * scale, 120 * scale, 78 * scale, 241 * scale);
            }
        }
        // Draws what the changes left dirty and puts it on the display.
        timer.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("frame-ms-median %.3f\nframe-ms-max %.3f\npeak-kb %ld\n", median(frames),
                *std::max_element(frames.begin(), frames.end()), peakKb());
    return 0;
}
