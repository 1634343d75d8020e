// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_scale.h"

#include "forms/design.h"

#include <QGuiApplication>
#include <QScreen>

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace ruftaslot::toolkit::qt {

namespace {

constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;
// Room for a window manager's title bar and frame, at the desktop's own scale.
constexpr int kDecoration = 40;
// Scales go by halves: at 1.5 every second game pixel edge falls on a device pixel,
// so a one-pixel line is one or two device pixels wide and widgets meet without
// seams; quarters would blur three edges in four for a gain only a few screens see.
constexpr int kStepsPerUnit = 2;

// Qt's font database ends fontconfig's configuration with the application that made it,
// reading it first if nothing had: the probe below would read the configuration and
// every font's cache only to drop them, and the program's own application would read
// them again, a fifth of the start. One reference held to the end keeps them.
void keepFontConfiguration() {
    struct Kept {
        FcConfig* config = FcConfigReference(nullptr);
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() { FcConfigDestroy(config); }
    };
    static const Kept kept;
}

} // namespace

Desktop currentDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {QRect(0, 0, kGameWidth, kGameHeight), 1};
    }
    return {screen->availableGeometry(), screen->devicePixelRatio()};
}

QRect availableDesktop() { return currentDesktop().available; }

double chooseScale(QSize window, const Desktop& desktop) {
    const double width = desktop.available.width() * desktop.scale;
    const double height = desktop.available.height() * desktop.scale;
    const double frame = kDecoration * desktop.scale;
    const auto fits = [&](int steps) {
        const double scale = static_cast<double>(steps) / kStepsPerUnit;
        return window.width() * scale <= width && window.height() * scale + frame <= height;
    };
    int steps = kStepsPerUnit;
    while (fits(steps + 1)) {
        ++steps;
    }
    return std::max(static_cast<double>(steps) / kStepsPerUnit, desktop.scale);
}

double applyGameScale(char* argv0, QSize window) {
    Desktop desktop;
    {
        int argc = 1;
        char* argv[] = {argv0, nullptr};
        const QGuiApplication probe(argc, argv);
        desktop = currentDesktop();
        keepFontConfiguration();
    }
    const double scale = chooseScale(window, desktop);
    // The desktop's scale, a factor the user set included, stays: ours makes up the rest.
    bool ok = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || factor <= 0) {
        factor = 1;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor * scale / desktop.scale, 'g', 10));
    return scale;
}

QSize windowInside(int widthTwips, int heightTwips) {
    return {
        (widthTwips - 2 * forms::WindowDesign::kBorderTwips) / forms::kTwipsPerPixel,
        (heightTwips - 2 * forms::WindowDesign::kBorderTwips - forms::WindowDesign::kCaptionTwips) /
            forms::kTwipsPerPixel};
}

QSize screenTwips(QSize availableAtScale) {
    return {std::min(availableAtScale.width(), kGameWidth) * forms::kTwipsPerPixel,
            std::min(availableAtScale.height(), kGameHeight) * forms::kTwipsPerPixel};
}

} // namespace ruftaslot::toolkit::qt
