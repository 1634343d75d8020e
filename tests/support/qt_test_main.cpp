// SPDX-License-Identifier: GPL-3.0-or-later
// The main of a test program whose tests make real windows: a QApplication on Qt's
// offscreen platform unless the environment names another.
#include "toolkit/qt/qt_application.h"
#include "windows/accessibility.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    ruftaslot::toolkit::qt::installGameStyle();
    ruftaslot::windows::installAccessibility();
    return RUN_ALL_TESTS();
}
