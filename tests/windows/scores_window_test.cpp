// SPDX-License-Identifier: GPL-3.0-or-later
// The best scores window on real widgets, offscreen: what it shows of the scores and
// of a chosen player's sessions, from the keyboard, and to a screen reader.
#include "windows/scores_window.h"

#include "forms/design.h"
#include "forms/frm_ruftaslot.h"
#include "support/manual_clock.h"
#include "toolkit/screen.h"
#include "windows/control_look.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QListWidget>
#include <QLocale>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace ruftaslot::testing {
namespace {

using files::SessionEnd;

// This value is seconds since the epoch. Every date used in these tests is an offset from it.
constexpr std::int64_t kJan2024 = 1704067200;

std::string cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    // A missing item gives "(none)" instead of a null dereference, so a failed check stays
    // readable.
    return item != nullptr ? item->text().toStdString() : "(none)";
}

std::string accessibleName(QWidget* widget) {
    // This helper assumes the widget has an accessibility interface.
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
}

class ScoresWindow : public ::testing::Test {
protected:
    ManualClock clock;
    toolkit::Screen screen{clock};
    // Bob has three sessions a minute apart. In the session table, their second and third fields
    // and their flag show in columns 2, 3 and 4.
    std::map<std::string, files::PlayerHistory> histories{
        {"Bob",
         {{{kJan2024, 0, 200, 10, 0, true},
           {kJan2024 + 60, 240, 0, 300, 340, false},
           {kJan2024 + 120, 180, 0, 400, 380, false}}}},
    };
    // Each name the window asks for is recorded, in the order it was asked.
    std::vector<std::string> asked;
    windows::ScoresWindow window{{screen, QRect(0, 0, 640, 480), [this](const std::string& name) {
                                      asked.push_back(name);
                                      // operator[] adds an empty history for an unknown name, so a
                                      // player with no sessions gets one with no entries.
                                      return histories[name];
                                  }}};
    const files::BestScores scores{
        {{"BOB", 240, kJan2024 + 60}, {"ANN", 150, kJan2024}, {"E\xE2\x80\xAEVE", 20, kJan2024}}};
    // The third player name ends in a control byte.
    const std::vector<std::string> players{"Ann", "Bob", "Eve\x1B"};

    // Unloading after each test means every test starts without a loaded window.
    void TearDown() override { window.unload(); }
};

TEST_F(ScoresWindow, ShowsTheBestScoresAndTheChosenPlayersSessions) {
    window.showScores(scores, players, "Bob");
    ASSERT_TRUE(window.loaded());
    ASSERT_EQ(window.Grid1->rowCount(), 3);
    // The columns are rank, name, score and date.
    EXPECT_EQ(cell(window.Grid1, 0, 0), "1");
    EXPECT_EQ(cell(window.Grid1, 0, 1), "BOB");
    EXPECT_EQ(cell(window.Grid1, 0, 2), "240");
    // The date as the desktop shows dates.
    EXPECT_EQ(cell(window.Grid1, 1, 3),
              QLocale()
                  .toString(QDateTime::fromSecsSinceEpoch(kJan2024).date(), QLocale::ShortFormat)
                  .toStdString());
    EXPECT_EQ(cell(window.Grid1, 2, 1), "E?VE") << "a name cannot turn the row around";
    // Label2 stays hidden while there are scores.
    EXPECT_FALSE(window.Label2->isVisibleTo(&window));

    EXPECT_EQ(window.List1->currentItem()->text().toStdString(), "Bob");
    EXPECT_TRUE(window.List1->currentItem()->isSelected());
    // The control byte shows as "?".
    EXPECT_EQ(window.List1->item(2)->text().toStdString(), "Eve?");
    // Only the current player's history is asked for.
    EXPECT_EQ(asked, std::vector<std::string>{"Bob"});
    // Newest first, every field.
    ASSERT_EQ(window.Grid2->rowCount(), 3);
    // Row 0 holds the newest session, numbered 3. Column 1 is skipped in both rows.
    const std::vector<std::string> newest = {"3", "", "180", "0", "No"};
    const std::vector<std::string> oldest = {"1", "", "0", "200", "Yes"};
    for (int column = 0; column < 5; ++column) {
        if (column == 1) {
            continue;
        }
        EXPECT_EQ(cell(window.Grid2, 0, column), newest[static_cast<std::size_t>(column)]);
        EXPECT_EQ(cell(window.Grid2, 2, column), oldest[static_cast<std::size_t>(column)]);
    }
}

TEST_F(ScoresWindow, WithoutScoresOrPlayersItSaysSo) {
    // With no scores and no players, nothing is asked for, and Label2 says so.
    window.showScores({}, {}, "Bob");
    EXPECT_EQ(window.Grid1->rowCount(), 0);
    EXPECT_TRUE(window.Label2->isVisibleTo(&window));
    EXPECT_EQ(accessibleName(window.Grid1), "Best scores: none yet");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(accessibleName(window.Chart1), "Bank: no sessions yet");

    // A current player no longer listed: the first is shown.
    window.showScores(scores, {"Ann", "Bob"}, "Zed");
    // The player "Zed" is not listed, so Ann, the first entry, becomes current.
    EXPECT_EQ(window.List1->currentItem()->text().toStdString(), "Ann");
    EXPECT_EQ(asked, std::vector<std::string>{"Ann"});
    // The history for Ann is empty, so the session table says "none yet".
    EXPECT_EQ(accessibleName(window.Grid2), "Sessions of Ann: none yet");
    EXPECT_FALSE(window.Label2->isVisibleTo(&window));
}

TEST_F(ScoresWindow, TheKeyboardReachesEveryPartAndEscCloses) {
    window.showScores(scores, players, "Bob");
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.Grid1) << "the best scores first";
    // Tab runs from the scores table through the list, chart, session table and Close, then wraps
    // back to the scores table.
    const std::vector<QWidget*> chain = {window.List1, window.Chart1, window.Grid2, window.Command1,
                                         window.Grid1};
    for (QWidget* next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // Arrows move within the table, Tab leaves it.
    QTest::keyClick(window.Grid1, Qt::Key_Down);
    // Down moves the current row from 0 to 1 without leaving the table.
    EXPECT_EQ(window.Grid1->currentRow(), 1);

    // Choosing another player from the keyboard redraws the chart and its table.
    window.List1->setFocus();
    // Up moves from Bob (row 1) to Ann (row 0), which asks for Ann's history. That history is
    // empty, so the session table is left with no rows.
    QTest::keyClick(window.List1, Qt::Key_Up);
    EXPECT_EQ(asked, (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(window.Grid2->rowCount(), 0);

    QTest::keyClick(window.List1, Qt::Key_Escape);
    EXPECT_FALSE(window.loaded()) << "Esc closes";
    window.showScores(scores, players, "Bob");
    // Esc also closes the window from the scores table.
    QTest::keyClick(window.Grid1, Qt::Key_Escape);
    EXPECT_FALSE(window.loaded());
    window.showScores(scores, players, "Bob");
    // Space presses Close, which has the focus.
    QTest::keyClick(window.Command1, Qt::Key_Space);
    EXPECT_FALSE(window.loaded()) << "as does Close";
}

TEST_F(ScoresWindow, AScreenReaderHearsTheChartAsASentenceAndTheTablesByCell) {
    window.showScores(scores, players, "Bob");
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(window.Chart1);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Graphic);
    // Bob's session values run from 0 to 240 and end at 180.
    EXPECT_EQ(chart->text(QAccessible::Name).toStdString(),
              "Bank of Bob over 3 sessions, from 0 to 240 coins, 180 at the last, 1 bankruptcy");
    EXPECT_TRUE(chart->state().focusable);

    // Ann gets one session, so the sentence uses the singular "session" and a colon form.
    histories["Ann"] = {{{kJan2024, 75, 0, 5, 0, false}}};
    window.List1->setCurrentRow(0);
    // The interface fetched earlier reports the new player's sentence.
    EXPECT_EQ(chart->text(QAccessible::Name).toStdString(), "Bank of Ann over 1 session: 75 coins");

    QAccessibleInterface* best = QAccessible::queryAccessibleInterface(window.Grid1);
    ASSERT_NE(best->tableInterface(), nullptr);
    EXPECT_EQ(best->tableInterface()->rowCount(), 3);
    // A screen reader gets four columns, and the third is described as "Score".
    EXPECT_EQ(best->tableInterface()->columnCount(), 4);
    EXPECT_EQ(best->tableInterface()->cellAt(1, 1)->text(QAccessible::Name).toStdString(), "ANN");
    EXPECT_EQ(best->tableInterface()->columnDescription(2).toStdString(), "Score");
}

// A screen reader reads a row only as far as its cells show.
TEST_F(ScoresWindow, ItFitsInsideTheMachineWindowWithEveryColumnInSight) {
    // The latest date, the smallest 32-bit value and the largest 32-bit value make the widest
    // cells. The smallest is written as -2147483647 - 1 because 2147483648 does not fit in an int.
    histories["Bob"].sessions.push_back({files::kLatestDate, -2147483647 - 1, 2147483647});
    window.showScores(scores, players, "Bob");
    // The window plus its two borders, and below plus the caption, must fit inside the machine
    // window's size.
    const int border = windows::pixels(forms::WindowDesign::kBorderTwips);
    EXPECT_LE(window.width() + 2 * border, windows::pixels(forms::kMachineWidth));
    EXPECT_LE(window.height() + 2 * border + windows::pixels(forms::WindowDesign::kCaptionTwips),
              windows::pixels(forms::kMachineHeight));
    for (QWidget* child : window.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Each direct child must lie wholly inside the client area.
        EXPECT_TRUE(window.client()->rect().contains(child->geometry()))
            << child->objectName().toStdString();
    }
    for (const QTableWidget* table : {window.Grid1, window.Grid2}) {
        int width = 0;
        for (int column = 0; column < table->columnCount(); ++column) {
            width += table->columnWidth(column);
        }
        // The columns must fit within the viewport, so no column needs scrolling to be seen.
        EXPECT_LE(width, table->viewport()->width()) << table->objectName().toStdString();
    }
}

} // namespace
} // namespace ruftaslot::testing
