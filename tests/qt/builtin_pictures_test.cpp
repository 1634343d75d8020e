// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtin_pictures.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace ruftaslot::assets {
namespace {

TEST(BuiltInPictures, LoadFromTheProgramsResourcesAtDoubleDensity) {
    registerBuiltInPictures();
    const struct {
        const char* resource;
        int width;
        int height;
    } kPictures[] = {
        {":/pictures/strip-a.png", 78, 3174},
        {":/pictures/strip-b.png", 78, 3174},
        {":/pictures/bankrupt.png", 74, 116},
        {":/pictures/icon.png", 128, 128},
    };
    for (const auto& picture : kPictures) {
        const QImage image(QString::fromLatin1(picture.resource));
        ASSERT_FALSE(image.isNull()) << picture.resource;
        EXPECT_EQ(image.width(), 2 * picture.width) << picture.resource;
        EXPECT_EQ(image.height(), 2 * picture.height) << picture.resource;
        EXPECT_EQ(image.dotsPerMeterX(), 7559) << picture.resource;
    }
}

} // namespace
} // namespace ruftaslot::assets
