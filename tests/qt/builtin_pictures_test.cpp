// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtin_pictures.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace ruftaslot::assets {
namespace {

// Each at density 2, and at 4 under Qt's name for it.
TEST(BuiltInPictures, LoadFromTheProgramsResourcesAtBothDensities) {
    // The pictures are registered first; only after that can the resource paths below load.
    registerBuiltInPictures();
    const struct {
        const char* name;
        int width;
        int height;
    } kPictures[] = {
        {"strip-a", 78, 3174},
        {"strip-b", 78, 3174},
        {"bankrupt", 74, 116},
        {"icon", 128, 128},
    };
    const struct {
        const char* suffix;
        int density;
        int dotsPerMeter;
    } kDensities[] = {{"", 2, 7559}, {"@5x", 5, 18898}};
    for (const auto& picture : kPictures) {
        for (const auto& density : kDensities) {
            const QString resource =
                QStringLiteral(":/pictures/%1%2.png").arg(picture.name, density.suffix);
            const QImage image(resource);
            ASSERT_FALSE(image.isNull()) << resource.toStdString();
            EXPECT_EQ(image.width(), density.density * picture.width) << resource.toStdString();
            EXPECT_EQ(image.height(), density.density * picture.height) << resource.toStdString();
            // Only the horizontal density is compared against the expected dots per metre.
            EXPECT_EQ(image.dotsPerMeterX(), density.dotsPerMeter) << resource.toStdString();
        }
    }
}

} // namespace
} // namespace ruftaslot::assets
