// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/picture.h"

#include <map>
#include <string>

namespace ruftaslot::testing {

// Headless loader: reads the size from a PNG file's header (the picture files are
// PNG images under their own names) and keeps each file it has read. A picture
// saved at d times 96 dpi (7559 pixels a metre at 2) is drawn at density d: its size
// in screen pixels is its size in pixels divided by d.
class FilePictures : public toolkit::Pictures {
public:
    toolkit::PicturePtr load(const std::string& file) override;
    toolkit::PicturePtr builtIn(const std::string& resource) override;

private:
    std::map<std::string, toolkit::PicturePtr> m_cache;
};

} // namespace ruftaslot::testing
