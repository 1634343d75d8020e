// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reel_strip.h"
#include "support/file_pictures.h"
#include "symbol_keys.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace ruftaslot::assets {
namespace {

// Every picture is drawn twice: at density 2 under its own name, and at 4 under Qt's
// name for it. Density d is saved as d times 96 dpi.
const struct Density {
    // How many image pixels stand for one screen pixel; every expected size below is the screen
    // size times this.
    int density;
    // Goes before the last dot of a name; it is empty at density 2, so that file keeps the plain
    // name.
    std::string suffix;
    // The pHYs value expected in both directions: d times 96 dpi divided by 0.0254 metres per
    // inch, so 192 dpi gives 7559 and 480 dpi gives 18898 after rounding.
    std::uint32_t dotsPerMeter;
} kDensities[] = {{2, "", 7559}, {5, "@5x", 18898}};

// `name` as drawn at `density`: "rfta.dat", "rfta@5x.dat".
std::string atDensity(const std::string& name, const Density& density) {
    const auto dot = name.rfind('.');
    return name.substr(0, dot) + density.suffix + name.substr(dot);
}

// A decoded picture: its pixel colours with alpha dropped, plus the density read straight from the
// file's chunks.
struct Png {
    int width = 0;
    int height = 0;
    std::uint32_t dotsPerMeterX = 0;
    std::uint32_t dotsPerMeterY = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, row by row

    // Indexes row by row with no bounds check, so callers must keep x in [0, width) and y in [0,
    // height).
    std::uint32_t at(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::optional<Png> readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // libpng's simplified API needs a zeroed struct carrying its version before begin_read.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    // Asks libpng for four bytes per pixel whatever the file stores, so the loop below can step by
    // 4 and skip the alpha byte.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return std::nullopt;
    }
    Png png;
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    // Packs R, G and B into 0xRRGGBB and ignores pixels[i + 3], the alpha, so two pixels that
    // differ only in alpha compare equal.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        png.rgb.push_back((std::uint32_t{pixels[i]} << 16) | (std::uint32_t{pixels[i + 1]} << 8) |
                          pixels[i + 2]);
    }
    // The density is in the pHYs chunk, in pixels per metre.
    for (std::size_t pos = 8; pos + 12 <= bytes.size();) {
        // A chunk is 4 length bytes, 4 type bytes, the data and a 4-byte CRC, so the scan starts
        // after the 8-byte signature and steps by 12 + length.
        const std::uint32_t length = bigEndian32(&bytes[pos]);
        // A pHYs body is 9 bytes: X and Y as big-endian 32-bit numbers, then a unit byte that is
        // not read here; the size check keeps both reads inside the file.
        if (std::memcmp(&bytes[pos + 4], "pHYs", 4) == 0 && length == 9 &&
            pos + 17 <= bytes.size()) {
            png.dotsPerMeterX = bigEndian32(&bytes[pos + 8]);
            png.dotsPerMeterY = bigEndian32(&bytes[pos + 12]);
        }
        pos += 12 + std::size_t{length};
    }
    return png;
}

// The directory macros are joined to "/" by literal concatenation, so they must expand to string
// literals.
std::string programFile(const std::string& name) { return RUFTASLOT_PROGRAM_DIR "/" + name; }
std::string builtInFile(const std::string& name) {
    return RUFTASLOT_BUILTIN_PICTURE_DIR "/" + name;
}

// At each density a picture has its size on screen times the density in pixels, and
// the same size on screen.
TEST(Pictures, EveryPictureHasTheSizeOfItsControlAtEachDensity) {
    const struct {
        std::string path;
        int width;
        int height;
    } kPictures[] = {
        {programFile("rfta.dat"), 349, 33},     {programFile("rftb.dat"), 349, 208},
        {programFile("rftc.dat"), 29, 293},     {programFile("rftd.dat"), 30, 69},
        {programFile("rfte.dat"), 25, 293},     {programFile("rftf.dat"), 349, 33},
        {programFile("rftg.dat"), 353, 53},     {programFile("arrow1.dat"), 40, 92},
        {programFile("arrow2.dat"), 40, 92},    {programFile("arrow3.dat"), 40, 92},
        {programFile("arrow4.dat"), 40, 92},    {programFile("payout.dat"), 588, 333},
        {programFile("payouts.dat"), 157, 101}, {builtInFile("strip-a.png"), 78, 3174},
        {builtInFile("strip-b.png"), 78, 3174}, {builtInFile("bankrupt.png"), 74, 116},
        {builtInFile("icon.png"), 128, 128},
    };
    for (const auto& picture : kPictures) {
        for (const auto& density : kDensities) {
            const std::string path = atDensity(picture.path, density);
            const auto png = readPng(path);
            ASSERT_TRUE(png) << path;
            EXPECT_EQ(png->width, picture.width * density.density) << path;
            EXPECT_EQ(png->height, picture.height * density.density) << path;
            EXPECT_EQ(png->dotsPerMeterX, density.dotsPerMeter) << path;
            EXPECT_EQ(png->dotsPerMeterY, density.dotsPerMeter) << path;
            // The game without a display sees the same screen size.
            testing::FilePictures files;
            const auto loaded = files.load(path);
            ASSERT_TRUE(loaded) << path;
            EXPECT_EQ(loaded->widthPx(), picture.width) << path;
            EXPECT_EQ(loaded->heightPx(), picture.height) << path;
        }
    }
}

// Only the density-2 files are compared, in six pairs; the four arrows share one size, so equal
// rgb vectors would mean identical pixels.
TEST(Pictures, ArrowsDifferFromOneAnother) {
    std::vector<Png> arrows;
    for (int i = 1; i <= 4; ++i) {
        auto png = readPng(programFile("arrow" + std::to_string(i) + ".dat"));
        ASSERT_TRUE(png);
        arrows.push_back(*png);
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        for (std::size_t j = i + 1; j < arrows.size(); ++j) {
            EXPECT_NE(arrows[i].rgb, arrows[j].rgb) << "arrow" << i + 1 << " and arrow" << j + 1;
        }
    }
}

// Reads the symbol of every cell back from the key square at its centre.
TEST(ReelStrips, TheKeyAtEveryCellCentreNamesTheCellsSymbol) {
    const struct {
        const char* file;
        int reel;
    } kStrips[] = {{"strip-a.png", 1}, {"strip-b.png", 4}};
    for (const auto& strip : kStrips) {
        for (const auto& density : kDensities) {
            const std::string file = atDensity(strip.file, density);
            const auto png = readPng(builtInFile(file));
            ASSERT_TRUE(png) << file;
            // The key squares sit on the strip's vertical middle; a strip 78 screen pixels wide is
            // 156 pixels at density 2, which puts them at x = 78.
            const int centreX = png->width / 2;
            for (int cell = engine::kFirstCell; cell <= engine::kLastCell; ++cell) {
                // Converts twips to image pixels: 15 twips make one screen pixel at 96 dpi, then
                // the density multiplies, so 300 twips at density 5 gives 100; integer division
                // truncates.
                const int centreY = cellCentreTwips(cell) * density.density / 15;
                const auto symbol = engine::cellSymbol(strip.reel, cell);
                // The key colours are looked up by the symbol's enum value and compared with
                // readPng's 0xRRGGBB values.
                const std::uint32_t key = kSymbolKeyColours[static_cast<std::size_t>(symbol)];
                // The square is kKeySquarePx screen pixels across: its inner part must be
                // solid.
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        ASSERT_EQ(png->at(centreX + dx, centreY + dy), key)
                            << file << " cell " << cell << " should show "
                            << engine::symbolName(symbol) << " (offset " << dx << "," << dy << ")";
                    }
                }
            }
        }
    }
}

// A reel at stop 37 must look exactly like one at stop 0: the spin jumps between them.
TEST(ReelStrips, StopZeroAndStopThirtySevenShowTheSamePixels) {
    for (const auto& density : kDensities) {
        // Pixel distance from the top of stop 0 to the top of stop 37, using the same
        // twips-to-pixel conversion as the cell centres.
        const int shift = (engine::kReelTop[37] - engine::kReelTop[0]) * density.density / 15;
        // The rows seen from the top of stop 37 down to the bottom of the window.
        const int window =
            (engine::kReelWindowBottom - engine::kReelTop[37]) * density.density / 15;
        for (const char* name : {"strip-a.png", "strip-b.png"}) {
            const std::string file = atDensity(name, density);
            const auto png = readPng(builtInFile(file));
            ASSERT_TRUE(png) << file;
            // The strip must end exactly where a reel at stop 37 stops showing, which also keeps
            // row y + shift inside the picture.
            ASSERT_EQ(shift + window, png->height) << file;
            // Each row seen at stop 0 must equal the row shift lower, which is what stop 37 shows;
            // the first differing pixel stops the test.
            for (int y = 0; y < window; ++y) {
                for (int x = 0; x < png->width; ++x) {
                    ASSERT_EQ(png->at(x, y), png->at(x, y + shift))
                        << file << " row " << y << " x " << x;
                }
            }
        }
    }
}

} // namespace
} // namespace ruftaslot::assets
