#include "toolkit/qt/qt_scale.h"

#include "toolkit/color.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace ruftaslot::toolkit::qt {

namespace {

constexpr int kGameWidth = 640;
constexpr int kGameHeight = 480;
// Room for a window's title bar and frame on the desktop.
constexpr int kDecoration = 40;

} // namespace

QRect availableDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, kGameWidth, kGameHeight);
}

int chooseScale(QSize available) {
    int scale = 1;
    while (kGameWidth * (scale + 1) <= available.width() &&
           kGameHeight * (scale + 1) + kDecoration <= available.height()) {
        ++scale;
    }
    return scale;
}

int applyGameScale(char* argv0) {
    QSize available;
    {
        int argc = 1;
        char* argv[] = {argv0, nullptr};
        const QGuiApplication probe(argc, argv);
        available = availableDesktop().size();
    }
    const int scale = chooseScale(available);
    // A factor the user set already shrank what the probe saw: ours goes on top.
    bool ok = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || factor <= 0) {
        factor = 1;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor * scale));
    return scale;
}

QSize screenTwips(QSize availableAtScale) {
    return {std::min(availableAtScale.width(), kGameWidth) * kTwipsPerPixel,
            std::min(availableAtScale.height(), kGameHeight) * kTwipsPerPixel};
}

} // namespace ruftaslot::toolkit::qt
