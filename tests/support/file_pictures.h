// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/picture.h"

#include <map>
#include <string>

namespace ruftaslot::testing {

// Headless loader: reads the size from a PNG file's header (the picture files are
// PNG images under their own names) and keeps each file it has read. A picture
// saved at 192 dpi (7559 pixels a metre) is drawn at double density: its size in
// screen pixels is half its size in pixels.
class FilePictures : public toolkit::Pictures {
public:
    toolkit::PicturePtr load(const std::string& file) override;
    toolkit::PicturePtr builtIn(const std::string& resource) override;

private:
    std::map<std::string, toolkit::PicturePtr> m_cache;
};

} // namespace ruftaslot::testing
