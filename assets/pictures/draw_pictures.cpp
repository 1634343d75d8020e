// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the game: the picture files of the program folder and the
// pictures built into the program; or the program's icon at the desktop's sizes, as
// ICON_DIR/NxN/apps/NAME.png for each size N given.
// Usage: ruftaslot-draw-pictures PROGRAM_DIR BUILT_IN_DIR
//        ruftaslot-draw-pictures --icons ICON_DIR NAME N...

#include "canvas.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

using namespace ruftaslot::assets;

int main(int argc, char** argv) {
    const bool icons = argc >= 5 && std::string_view(argv[1]) == "--icons";
    if (argc != 3 && !icons) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM_DIR BUILT_IN_DIR\n       %s --icons ICON_DIR NAME N...\n",
                     argv[0], argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder keeps Qt quiet in a build without a desktop session.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid()) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    if (icons) {
        const QDir iconDir(QString::fromLocal8Bit(argv[2]));
        for (int i = 4; i < argc; ++i) {
            const int size = QString::fromLocal8Bit(argv[i]).toInt();
            if (size <= 0) {
                std::fprintf(stderr, "not a size: %s\n", argv[i]);
                return 2;
            }
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            const QString path = iconDir.filePath(
                folder + QStringLiteral("/%1.png").arg(QString::fromLocal8Bit(argv[3])));
            if (!iconDir.mkpath(folder) || !drawIconAt(size).save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        return 0;
    }
    const QDir programDir(QString::fromLocal8Bit(argv[1]));
    const QDir builtInDir(QString::fromLocal8Bit(argv[2]));

    std::vector<std::pair<QString, std::function<QImage()>>> pictures;
    for (char piece = 'a'; piece <= 'g'; ++piece) {
        pictures.emplace_back(programDir.filePath(QStringLiteral("rft%1.dat").arg(QChar(piece))),
                              [piece] { return drawCabinetPiece(piece); });
    }
    for (int coins = 0; coins <= 3; ++coins) {
        pictures.emplace_back(programDir.filePath(QStringLiteral("arrow%1.dat").arg(coins + 1)),
                              [coins] { return drawArrow(coins); });
    }
    pictures.emplace_back(programDir.filePath(QStringLiteral("payout.dat")), drawPayoutTable);
    pictures.emplace_back(programDir.filePath(QStringLiteral("payouts.dat")), drawPayoutThumbnail);
    pictures.emplace_back(builtInDir.filePath(QStringLiteral("strip-a.png")),
                          [] { return drawReelStrip(1); });
    pictures.emplace_back(builtInDir.filePath(QStringLiteral("strip-b.png")),
                          [] { return drawReelStrip(4); });
    pictures.emplace_back(builtInDir.filePath(QStringLiteral("bankrupt.png")), drawBankrupt);
    pictures.emplace_back(builtInDir.filePath(QStringLiteral("icon.png")), drawIcon);

    for (const auto& [path, draw] : pictures) {
        if (!savePicture(draw(), path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
