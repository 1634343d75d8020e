// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/file_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace ruftaslot::toolkit {
namespace {

// This writes the value most significant byte first, the big-endian order that PNG lengths and
// sizes use.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((v >> shift) & 0xFF);
    }
}

// A chunk with a dummy CRC: the loader reads sizes, not image data.
std::string chunk(const char* type, const std::string& data) {
    // A chunk is its data length, the four-letter type, the data, then a zero CRC.
    std::string out;
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += type;
    out += data;
    put32(out, 0);
    return out;
}

// A pHYs chunk holds pixels per unit on x, then on y, then the unit byte.
std::string physical(std::uint32_t perMetre, char unit) {
    std::string data;
    put32(data, perMetre);
    put32(data, perMetre);
    data += unit;
    return chunk("pHYs", data);
}

// The PNG signature is followed by IHDR, so width and height come first. The caller's chunks are
// appended after it.
std::string png(std::uint32_t width, std::uint32_t height, const std::string& chunks) {
    std::string ihdr;
    put32(ihdr, width);
    put32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", ihdr) + chunks;
}

// 7559 pixels per metre is about 192 dpi, twice 96, so 156×66 pixels halve to 78×33. 15118 is
// about 384 dpi and quarters 312×132 to 78×33. Without a metre unit, with pHYs after IDAT, or when
// the file is cut at 40 bytes (33 bytes of signature and IHDR plus 7 of pHYs), the pixel size
// stands.
TEST(FilePictures, ScreenSizeIsThePixelsOverThePicturesDensity) {
    const std::string idat = chunk("IDAT", "x");
    const struct {
        const char* what;
        std::string bytes;
        int width;
        int height;
    } kCases[] = {
        {"no density", png(156, 66, idat), 156, 66},
        {"192 dpi", png(156, 66, physical(7559, 1) + idat), 78, 33},
        {"192 dpi after other chunks",
         png(156, 66, chunk("tEXt", "a\0b") + physical(7559, 1) + idat), 78, 33},
        {"384 dpi", png(312, 132, physical(15118, 1) + idat), 78, 33},
        {"96 dpi", png(156, 66, physical(3780, 1) + idat), 156, 66},
        {"aspect only, no unit", png(156, 66, physical(7559, 0) + idat), 156, 66},
        {"density after the image data", png(156, 66, idat + physical(7559, 1)), 156, 66},
        {"header cut short", png(156, 66, physical(7559, 1)).substr(0, 40), 156, 66},
    };
    // One file is truncated and rewritten for each case. The inner block closes the stream before
    // load reads it.
    const auto path = std::filesystem::temp_directory_path() /
                      ("ruftaslot-picture-test-" + std::to_string(::getpid()) + ".dat");
    for (const auto& c : kCases) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        testing::FilePictures pictures;
        const auto picture = pictures.load(path.string());
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->widthPx(), c.width) << c.what;
        EXPECT_EQ(picture->heightPx(), c.height) << c.what;
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace ruftaslot::toolkit
