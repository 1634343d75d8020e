// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_pictures.h"
#include "support/file_pictures.h"

namespace ruftaslot::testing {

// Every call is counted, missing names included. Any other name gets a new 32 x 32 picture on each
// call, since nothing is cached.
toolkit::PicturePtr FakePictures::load(const std::string& file) {
    ++m_loads;
    if (m_missing.count(file) != 0) {
        return nullptr;
    }
    return std::make_shared<const toolkit::Picture>(file, 32, 32);
}

// Built-ins come from FilePictures' table, so they get their real sizes.
toolkit::PicturePtr FakePictures::builtIn(const std::string& resource) {
    testing::FilePictures files;
    return files.builtIn(resource);
}

} // namespace ruftaslot::testing
