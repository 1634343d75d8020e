// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the game: the picture files of the program folder and the
// pictures built into the program, at a density of 2 unless told (at another density D
// each name takes Qt's suffix for it: rfta@5x.dat, strip-a@5x.png); or the program's icon
// at the desktop's sizes, as ICON_DIR/NxN/apps/NAME.png for each size N given.
// Usage: ruftaslot-draw-pictures [--density D] PROGRAM_DIR BUILT_IN_DIR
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

namespace {

// A bound against a typing slip: a reel strip at 8 already takes 60 MB to draw.
constexpr int kMaxDensity = 8;

// `name` with the suffix of `density` before its extension, unless it is the default.
QString atDensity(const QString& name, int density) {
    if (density == kDefaultDensity) {
        return name;
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@%1x").arg(density) + name.mid(dot);
}

} // namespace

int main(int argc, char** argv) {
    const bool icons = argc >= 5 && std::string_view(argv[1]) == "--icons";
    const bool dense = argc == 5 && std::string_view(argv[1]) == "--density";
    if (argc != 3 && !icons && !dense) {
        std::fprintf(stderr,
                     "usage: %s [--density D] PROGRAM_DIR BUILT_IN_DIR\n"
                     "       %s --icons ICON_DIR NAME N...\n",
                     argv[0], argv[0]);
        return 2;
    }
    const int density = dense ? QString::fromLocal8Bit(argv[2]).toInt() : kDefaultDensity;
    if (density < 1 || density > kMaxDensity) {
        std::fprintf(stderr, "not a density from 1 to %d: %s\n", kMaxDensity, argv[2]);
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
    const QDir programDir(QString::fromLocal8Bit(argv[dense ? 3 : 1]));
    const QDir builtInDir(QString::fromLocal8Bit(argv[dense ? 4 : 2]));
    const auto programFile = [&](const QString& name) {
        return programDir.filePath(atDensity(name, density));
    };
    const auto builtInFile = [&](const QString& name) {
        return builtInDir.filePath(atDensity(name, density));
    };

    std::vector<std::pair<QString, std::function<QImage()>>> pictures;
    for (char piece = 'a'; piece <= 'g'; ++piece) {
        pictures.emplace_back(programFile(QStringLiteral("rft%1.dat").arg(QChar(piece))),
                              [piece, density] { return drawCabinetPiece(piece, density); });
    }
    for (int coins = 0; coins <= 3; ++coins) {
        pictures.emplace_back(programFile(QStringLiteral("arrow%1.dat").arg(coins + 1)),
                              [coins, density] { return drawArrow(coins, density); });
    }
    pictures.emplace_back(programFile(QStringLiteral("payout.dat")),
                          [density] { return drawPayoutTable(density); });
    pictures.emplace_back(programFile(QStringLiteral("payouts.dat")),
                          [density] { return drawPayoutThumbnail(density); });
    pictures.emplace_back(builtInFile(QStringLiteral("strip-a.png")),
                          [density] { return drawReelStrip(1, density); });
    pictures.emplace_back(builtInFile(QStringLiteral("strip-b.png")),
                          [density] { return drawReelStrip(4, density); });
    pictures.emplace_back(builtInFile(QStringLiteral("bankrupt.png")),
                          [density] { return drawBankrupt(density); });
    pictures.emplace_back(builtInFile(QStringLiteral("icon.png")),
                          [density] { return drawIcon(density); });

    for (const auto& [path, draw] : pictures) {
        if (!savePicture(draw(), density, path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
