// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/file_pictures.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

namespace ruftaslot::testing {

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Pictures drawn at d times the screen density say so in their pHYs chunk (d times
// 96 dpi: 7559 pixels a metre at 2, 15118 at 4); their size on screen is then their size
// in pixels divided by d. Returns d, 1 when the chunk is missing or gives less. The chunk
// comes before the image data.
int densityOf(std::ifstream& in) {
    constexpr double kDotsPerMetreAt96Dpi = 96 / 0.0254;
    constexpr int kMaxChunks = 64;
    std::streamoff pos = 8 + 25; // the signature, then IHDR with its length, type and CRC
    for (int i = 0; i < kMaxChunks; ++i) {
        std::array<unsigned char, 17> chunk{};
        in.seekg(pos);
        if (!in.read(reinterpret_cast<char*>(chunk.data()), 8)) {
            return 1;
        }
        const auto length = bigEndian32(chunk.data());
        if (std::memcmp(&chunk[4], "IDAT", 4) == 0 || std::memcmp(&chunk[4], "IEND", 4) == 0) {
            return 1;
        }
        if (std::memcmp(&chunk[4], "pHYs", 4) == 0 && length == 9) {
            if (!in.read(reinterpret_cast<char*>(&chunk[8]), 9)) {
                return 1;
            }
            const auto x = std::lround(bigEndian32(&chunk[8]) / kDotsPerMetreAt96Dpi);
            const auto y = std::lround(bigEndian32(&chunk[12]) / kDotsPerMetreAt96Dpi);
            const bool perMetre = chunk[16] == 1;
            return perMetre && x == y && x > 1 ? static_cast<int>(x) : 1;
        }
        pos += 12 + static_cast<std::streamoff>(length);
    }
    return 1;
}

} // namespace

toolkit::PicturePtr FilePictures::load(const std::string& file) {
    if (auto found = m_cache.find(file); found != m_cache.end()) {
        return found->second;
    }
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return nullptr;
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header.data(), kSignature, 8) != 0 ||
        std::memcmp(&header[12], "IHDR", 4) != 0) {
        return nullptr;
    }
    auto width = bigEndian32(&header[16]);
    auto height = bigEndian32(&header[20]);
    if (width == 0 || height == 0 || width > 100000 || height > 100000) {
        return nullptr;
    }
    const auto density = static_cast<std::uint32_t>(densityOf(in));
    auto picture = std::make_shared<const toolkit::Picture>(file, static_cast<int>(width / density),
                                                            static_cast<int>(height / density));
    m_cache.emplace(file, picture);
    return picture;
}

toolkit::PicturePtr FilePictures::builtIn(const std::string& resource) {
    for (const auto& entry : toolkit::kBuiltInPictures) {
        if (resource == entry.resource) {
            return std::make_shared<const toolkit::Picture>(resource, entry.widthPx,
                                                            entry.heightPx);
        }
    }
    return nullptr;
}

} // namespace ruftaslot::testing
