// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <string>

namespace ruftaslot::toolkit {

// A loaded picture. The display layer derives from it to carry the pixels; the
// headless layer only needs the name and the size.
class Picture {
public:
    Picture(std::string name, int widthPx, int heightPx)
        : m_name(std::move(name)), m_width(widthPx), m_height(heightPx) {}
    virtual ~Picture() = default;

    const std::string& name() const { return m_name; }
    int widthPx() const { return m_width; }
    int heightPx() const { return m_height; }

private:
    std::string m_name;
    int m_width;
    int m_height;
};

using PicturePtr = std::shared_ptr<const Picture>;

// Loads picture files by their bare name from the current directory, and the
// pictures built into the program by their resource name. A file that is missing
// or cannot be decoded gives nullptr.
class Pictures {
public:
    virtual ~Pictures() = default;
    virtual PicturePtr load(const std::string& file) = 0;
    virtual PicturePtr builtIn(const std::string& resource) = 0;
};

// Size in pixels of the pictures built into the program.
struct BuiltInPicture {
    const char* resource;
    int widthPx;
    int heightPx;
};
inline constexpr BuiltInPicture kBuiltInPictures[] = {
    {"strip-a", 78, 3174},
    {"strip-b", 78, 3174},
    {"bankrupt", 74, 116},
};

} // namespace ruftaslot::toolkit
