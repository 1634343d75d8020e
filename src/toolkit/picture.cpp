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
    auto width = bigEndian32(&header[16]);
    auto height = bigEndian32(&header[20]);
    if (width == 0 || height == 0 || width > 100000 || height > 100000) {
        return nullptr;
    }
    auto picture = std::make_shared<const Picture>(file, static_cast<int>(width),
                                                   static_cast<int>(height));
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
