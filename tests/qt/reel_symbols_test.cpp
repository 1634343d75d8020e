// SPDX-License-Identifier: GPL-3.0-or-later
// Built only together with the generated reel strips and their symbol keys.
#include "qt_game.h"
#include "symbol_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

namespace ruftaslot::testing {
namespace {

using engine::Symbol;

// Chooses at compile time how to read an entry of the generated key table: an integer is taken as
// a packed RGB value, a type with an rgb member gives that value, and any other type must offer
// red(), green() and blue().
template <class Key> QColor keyColour(const Key& key) {
    if constexpr (std::is_integral_v<Key>) {
        return QColor(QRgb(static_cast<std::uint32_t>(key)));
    } else if constexpr (requires { key.rgb; }) {
        return QColor(QRgb(key.rgb));
    } else {
        return QColor(key.red(), key.green(), key.blue());
    }
}

// Each channel may differ by at most 8, so a key of (100, 50, 0) matches a seen (108, 42, 5) but
// not (109, 50, 0); small departures of the drawn strip from its key colour still pass.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8;
}

TEST(GeneratedStrips, TheReelWindowShowsTheSymbolsOfEachStop) {
    QtGame scene;
    const toolkit::PicturePtr a = scene.pictures.builtIn("strip-a");
    const toolkit::PicturePtr b = scene.pictures.builtIn("strip-b");
    // Reels 1 to 3 get strip-a and reel 4 gets strip-b, at the stops kReelWindowCases describes.
    scene.showReels({a, a, a, b}, {37, 0, 25, 25});
    const QImage shot = scene.shot();
    for (const auto& row : kReelWindowCases) {
        for (int line = 0; line < 3; ++line) {
            const int cell = row.stop - line;
            const Symbol symbol = row.upperCentreLower[static_cast<std::size_t>(line)];
            const QColor seen = reelPixel(scene, shot, row.reel, assets::cellCentreTwips(cell));
            const QColor key =
                keyColour(assets::kSymbolKeyColours[static_cast<std::size_t>(symbol)]);
            EXPECT_TRUE(near(seen, key))
                << "reel " << row.reel << " line " << line << ": " << qPrintable(seen.name())
                << " for " << engine::symbolName(symbol);
        }
    }
}

} // namespace
} // namespace ruftaslot::testing
