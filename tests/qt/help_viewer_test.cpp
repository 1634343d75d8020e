// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/help/qt_help_viewer.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace ruftaslot::toolkit::qt {
namespace {

// Each test gets its own small help file with two topics, written in SetUp and deleted in
// TearDown, so no test depends on another's file.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One file a test: CTest runs the tests side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps tests in one run apart, and the process id keeps separate runs of
        // the same test apart.
        m_path = std::filesystem::temp_directory_path() /
                 (std::string("ruftaslot-viewer-") + test->name() + "-" +
                  std::to_string(::getpid()) + ".hlp");
        std::ofstream out(m_path, std::ios::binary);
        // Topic 1 is the contents, with one link to topic 280. Topic 280's line holds literal tags
        // that the first test expects to see shown as plain text.
        out << "RFTHELP 1\n"
               "@topic 1 Contents\n- [About](#280)\n"
               "@topic 280 About RuftaSlot\nRuftaSlot v1.02 <b>not bold</b>\n";
    }
    void TearDown() override { std::filesystem::remove(m_path); }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

TEST_F(HelpViewerTest, OpensAtTheContentsOrAtAContextNumber) {
    QtHelpViewer viewer;
    viewer.showContents(path());
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    // Showing the contents lands on topic 1, the first topic in the file.
    EXPECT_EQ(viewer.currentContext(), 1);
    EXPECT_TRUE(viewer.shownText().contains(QStringLiteral("About")));

    viewer.showContext(path(), 280);
    EXPECT_EQ(viewer.currentContext(), 280);
    // Text in the file is shown as written, never taken for markup.
    EXPECT_TRUE(viewer.shownText().contains(QStringLiteral("RuftaSlot v1.02 <b>not bold</b>")));
}

TEST_F(HelpViewerTest, FollowsLinksAndTheTopicList) {
    QtHelpViewer viewer;
    viewer.showContents(path());
    auto* text = viewer.window()->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    // Emitting the signal directly acts like a click on the link, without needing the link's place
    // on screen.
    emit text->anchorClicked(QUrl(QStringLiteral("topic:280")));
    EXPECT_EQ(viewer.currentContext(), 280);
    auto* list = viewer.window()->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    // One list row per topic in the file, so row 0 is topic 1.
    ASSERT_EQ(list->count(), 2);
    list->setCurrentRow(0);
    EXPECT_EQ(viewer.currentContext(), 1);
}

TEST_F(HelpViewerTest, BareNamesAreLookedUpInTheFolderGiven) {
    const std::filesystem::path file(path());
    // With the working folder at the root, a bare file name can only be found through the folder
    // passed to the constructor.
    std::filesystem::current_path("/");
    QtHelpViewer viewer(file.parent_path().string());
    viewer.showContext(file.filename().string(), 280);
    EXPECT_EQ(viewer.currentContext(), 280);

    QtHelpViewer elsewhere("/nonexistent-folder");
    elsewhere.showContents(file.filename().string());
    // A file that cannot be found leaves no current topic, -1, and the message names the full path
    // that was tried.
    EXPECT_EQ(elsewhere.currentContext(), -1);
    EXPECT_TRUE(elsewhere.shownText().contains(QStringLiteral("/nonexistent-folder/")));
}

TEST_F(HelpViewerTest, EscAndCtrlWCloseTheWindow) {
    QtHelpViewer viewer;
    // The same viewer is shown again for each key, so closing must not stop it from reopening.
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        viewer.showContents(path());
        QWidget* window = viewer.window();
        window->activateWindow();
        // Qt's default of five seconds is a guess at the machine's speed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, 60000));
        // Keys go to the focused widget when there is one, as a real key press would.
        QTest::keyClick(window->focusWidget() != nullptr ? window->focusWidget() : window,
                        keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(window->isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}

TEST_F(HelpViewerTest, AnUnknownContextShowsTheContentsWithANote) {
    QtHelpViewer viewer;
    // Topic 999 is not in the file, so the viewer falls back to topic 1 and notes the missing
    // number.
    viewer.showContext(path(), 999);
    EXPECT_EQ(viewer.currentContext(), 1);
    EXPECT_TRUE(viewer.shownText().contains(QStringLiteral("no topic 999")));
}

TEST_F(HelpViewerTest, AMissingOrBrokenFileShowsAMessage) {
    QtHelpViewer viewer;
    viewer.showContents("no-such-file.hlp");
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_EQ(viewer.currentContext(), -1);
    EXPECT_TRUE(viewer.shownText().contains(QStringLiteral("no-such-file.hlp")));

    { std::ofstream(path(), std::ios::binary) << "\x89PNG garbage"; }
    viewer.showContext(path(), 280);
    EXPECT_EQ(viewer.currentContext(), -1);
    EXPECT_TRUE(viewer.shownText().contains(QStringLiteral("cannot be read")));
    // A failed read also empties the topic list.
    EXPECT_EQ(viewer.window()->findChild<QListWidget*>()->count(), 0);
}

} // namespace
} // namespace ruftaslot::toolkit::qt

int main(int argc, char** argv) {
    // This must be set before the QApplication is built, so the windows open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
