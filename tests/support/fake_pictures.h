// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/picture.h"

#include <set>
#include <string>

namespace ruftaslot::testing {

// Pictures that load under any name without touching the disk, except the names
// a test declares missing.
class FakePictures : public toolkit::Pictures {
public:
    void makeMissing(const std::string& file) { m_missing.insert(file); }
    toolkit::PicturePtr load(const std::string& file) override;
    toolkit::PicturePtr builtIn(const std::string& resource) override;
    int loads() const { return m_loads; }

private:
    std::set<std::string> m_missing;
    int m_loads = 0;
};

} // namespace ruftaslot::testing
