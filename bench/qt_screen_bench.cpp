// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the machine window as the program shows it: time from process start to
// its first frame (or to that of a bare Qt window of the same size), peak memory,
// and the time to draw and put on the display one frame of a spin, all four reels
// moving (or the same area of the bare window).
//
//   qt_screen_bench machine|empty [scale]     first frame, then exit
//   qt_screen_bench spin|spin-empty [scale]   per-frame drawing time, then exit
//
// Both windows are drawn at the scale given, or else at the one the program
// chooses from the desktop.
#include "engine/reel_strip.h"
#include "engine/spin.h"
#include "forms/frm_ruftaslot.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_scale.h"
#include "toolkit/qt/qt_timers.h"
#include "windows/control_look.h"
#include "windows/game_window.h"
#include "windows/label.h"
#include "windows/painted.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace ruftaslot;
using ruftaslot::forms::kTwipsPerPixel;
using ruftaslot::windows::Label;
using ruftaslot::windows::Painted;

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

// Counts paints anywhere in the program; at the first, prints its wall-clock time
// and quits when asked to.
class Paints : public QObject {
public:
    explicit Paints(bool quitAtFirst) : m_quitAtFirst(quitAtFirst) {}
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && ++count == 1 && m_quitAtFirst) {
            QTimer::singleShot(0, [] {
                std::printf("first-frame-wall-ns %lld\npeak-kb %ld\n", wallNs(), peakKb());
                // exit(), not quit(): a window that closes only through the game would
                // refuse quit()'s close.
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_quitAtFirst;
};

std::string indexed(const char* name, std::size_t index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

// The machine window as its load leaves it, without the game's handlers.
void loadMachine(windows::GameWindow& window, toolkit::Pictures& pictures) {
    window.open();
    const windows::Controls& controls = window.controls();
    const int stops[4] = {37, 0, 12, 25};
    for (std::size_t i = 0; i < 4; ++i) {
        const char* strip = i == 3 ? "strip-b" : "strip-a";
        auto* reel = controls.get<Painted>(indexed("Picture1", i));
        reel->setPicture(pictures.builtIn(strip), strip);
        reel->move(reel->x(),
                   windows::pixels(engine::kReelTop[static_cast<std::size_t>(stops[i])]));
    }
    const char* files[][2] = {
        {"Picture6", "rftg.dat"},    {"Picture2", "rftf.dat"},    {"Picture5", "rfte.dat"},
        {"Picture4", "rftc.dat"},    {"Picture3", "rftb.dat"},    {"Picture7", "rfta.dat"},
        {"Image2(0)", "arrow1.dat"}, {"Image2(1)", "arrow1.dat"}, {"Image2(2)", "arrow1.dat"},
        {"Image3", "payouts.dat"},   {"Image1", "rftd.dat"}};
    for (const auto& [control, file] : files) {
        if (auto picture = pictures.load(file)) {
            controls.get<Painted>(control)->setPicture(picture, file);
        }
    }
    const char* captions[][2] = {{"Label16", "Best Score   ABC  120 Coins"},
                                 {"Label8", " 250"},
                                 {"Label11", " 60 "},
                                 {"Label12", " 45 "},
                                 {"Label13", " 0 "},
                                 {"Label17", " 75% "}};
    for (const auto& [label, caption] : captions) {
        controls.get<Label>(label)->setCaption(caption);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "machine";
    const bool empty = mode == "empty" || mode == "spin-empty";
    if (argc > 2) {
        qputenv("QT_SCALE_FACTOR", argv[2]);
    } else {
        toolkit::qt::applyGameScale(
            argv[0], toolkit::qt::windowInside(forms::kMachineWidth, forms::kMachineHeight));
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const bool firstFrame = mode == "machine" || mode == "empty";
    Paints paints(firstFrame);
    app.installEventFilter(&paints);

    // The bare window is measured without the game's display and forms, whose
    // event filters, accessibility and style would weigh on the baseline.
    toolkit::qt::QtTimerHost timers;
    toolkit::Screen screen(timers);
    toolkit::qt::QtPictures pictures;
    std::optional<windows::GameWindow> form;
    QWidget bare;
    QWidget* area = &bare;
    if (empty) {
        // The machine window less its border and title bar: its client area and menu bar.
        bare.setFixedSize(toolkit::qt::windowInside(forms::kMachineWidth, forms::kMachineHeight));
        bare.move(0, 0);
        bare.show();
    } else {
        form.emplace(forms::kFrmRuftaSlot, screen, toolkit::qt::availableDesktop());
        loadMachine(*form, pictures);
        area = form->client();
    }
    if (firstFrame) {
        return QApplication::exec();
    }
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    // Frames of a spin: each reel moves on at its speed of the first lap and comes
    // round as a lap does, the repaint Qt asks for drawn and put on the display.
    std::vector<double> frames;
    QElapsedTimer timer;
    int missed = 0;
    std::array<int, 4> tops{};
    for (std::size_t reel = 0; reel < 4; ++reel) {
        tops[reel] = engine::kReelTop[reel == 0 ? 37U : reel == 1 ? 0U : reel == 2 ? 12U : 25U];
    }
    for (int frame = 0; frame < 400; ++frame) {
        const int before = paints.count;
        if (!empty) {
            for (std::size_t reel = 0; reel < 4; ++reel) {
                auto* picture = form->controls().get<Painted>(indexed("Picture1", reel));
                int& top = tops[reel];
                top += engine::kFirstLapSpeeds[reel];
                if (top > engine::kReelTop[37]) {
                    top = engine::kReelTop[0];
                }
                picture->move(picture->x(), windows::pixels(top));
            }
        } else {
            // The same four columns of the reel window, as the machine repaints them.
            for (int reel = 0; reel < 4; ++reel) {
                area->update(72 + 78 * reel, 0, 78, area->height());
            }
        }
        timer.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        missed += paints.count == before ? 1 : 0;
    }
    std::printf("frame-ms-median %.3f\nframe-ms-max %.3f\nframes-not-drawn %d\npeak-kb %ld\n",
                median(frames), *std::max_element(frames.begin(), frames.end()), missed, peakKb());
    return 0;
}
