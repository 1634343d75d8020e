// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime_folder.h"

#include "toolkit/qt/qt_application.h"
#include "windows/accessibility.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every test draws offscreen, with no display and no settings of the user's, at
// twice the game's pixels as on a 1920 x 1080 desktop.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    ruftaslot::testing::useTestRuntimeFolder();
    testing::InitGoogleTest(&argc, argv);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    ruftaslot::toolkit::qt::installGameStyle();
    ruftaslot::windows::installAccessibility();
    return RUN_ALL_TESTS();
}
