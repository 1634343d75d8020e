/*
 * Reads only a PNG's signature, IHDR size and pHYs density to make size-only Picture objects, and
 * never decodes pixels. load checks the 24-byte header and divides both sides by the density. It
 * caches each success by file name, so repeated loads share one object; failures are not cached.
 * builtIn looks the name up in kBuiltInPictures and makes a new Picture on each call.
 */
#include "toolkit/picture.h"

#include <array>
#include <cstring>
#include <fstream>

namespace ruftaslot::toolkit {

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// How many file pixels make one screen pixel: 2 for a picture whose pHYs chunk
// says 192 dpi or more, else 1. Reads the chunks that follow IHDR up to the image data.
int pixelDensity(std::istream& in) {
    // Skips the signature (8), IHDR's length and type (8), its 13 data bytes and its CRC (4) to
    // reach the next chunk.
    in.seekg(8 + 8 + 13 + 4);
    // At most 64 chunks are examined. IDAT, a length over 16 MiB or a failed read ends the search,
    // leaving density 1.
    for (int chunk = 0; chunk < 64 && in; ++chunk) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) {
            break;
        }
        const std::uint32_t length = bigEndian32(head);
        if (std::memcmp(head + 4, "IDAT", 4) == 0 || length > (1U << 24)) {
            break;
        }
        if (std::memcmp(head + 4, "pHYs", 4) == 0 && length == 9) {
            unsigned char body[9];
            if (!in.read(reinterpret_cast<char*>(body), 9)) {
                break;
            }
            const std::uint32_t perMetre = bigEndian32(body);
            // Unit 1 means metres. 7000 per metre is about 178 dpi, so a file marked 192 dpi
            // (about 7559 per metre) gets density 2.
            return body[8] == 1 && perMetre >= 7000 ? 2 : 1;
        }
        in.seekg(length + 4, std::ios::cur);
    }
    return 1;
}

} // namespace

PicturePtr FilePictures::load(const std::string& file) {
    if (auto found = m_cache.find(file); found != m_cache.end()) {
        return found->second;
    }
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return nullptr;
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header.data(), kSignature, 8) != 0 || std::memcmp(&header[12], "IHDR", 4) != 0) {
        return nullptr;
    }
    const auto width = bigEndian32(&header[16]);
    const auto height = bigEndian32(&header[20]);
    if (width == 0 || height == 0 || width > 100000 || height > 100000) {
        return nullptr;
    }
    const int density = pixelDensity(in);
    auto picture = std::make_shared<const Picture>(file, static_cast<int>(width) / density,
                                                   static_cast<int>(height) / density);
    m_cache.emplace(file, picture);
    return picture;
}

PicturePtr FilePictures::builtIn(const std::string& resource) {
    for (const auto& entry : kBuiltInPictures) {
        if (resource == entry.resource) {
            return std::make_shared<const Picture>(resource, entry.widthPx, entry.heightPx);
        }
    }
    return nullptr;
}

} // namespace ruftaslot::toolkit
