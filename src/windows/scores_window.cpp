// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/scores_window.h"

#include "engine/game_state.h"
#include "forms/frm_scores.h"
#include "windows/accessibility.h"
#include "windows/control_look.h"
#include "windows/empty_view_focus.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace ruftaslot::windows {

namespace {

constexpr double kFontPoints = 8.25;
constexpr int kRowTwips = 225;

QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A name from a file, with its control and reordering characters made visible.
QString shownName(const std::string& name) {
    return QString::fromStdString(engine::visibleText(name));
}

// The day, as the desktop shows dates; a session's number tells two of one day apart.
QString dateText(std::int64_t date) {
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(date).date(), QLocale::ShortFormat);
}

// Columns as wide as their contents, `flexible` taking what room is left or giving
// up what is missing, then all alike if still too wide: none lies out of sight, since
// a screen reader reads a row's cells only as far as they show (and a cut cell whole).
void fitColumns(QTableWidget& table, int flexible) {
    table.resizeColumnsToContents();
    const auto total = [&table] {
        int sum = 0;
        for (int column = 0; column < table.columnCount(); ++column) {
            sum += table.columnWidth(column);
        }
        return sum;
    };
    // The viewport lies below the header, and gives room to a scroll bar only when
    // the rows need it.
    const QSize most = table.maximumViewportSize();
    const int rowsHeight = table.rowCount() * table.verticalHeader()->defaultSectionSize();
    const int room = most.width() -
                     (rowsHeight > most.height()
                          ? table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table)
                          : 0);
    table.setColumnWidth(flexible,
                         std::max(table.columnWidth(flexible) + room - total(), pixels(600)));
    if (const int wide = total(); wide > room) {
        for (int column = 0; column < table.columnCount(); ++column) {
            table.setColumnWidth(column, table.columnWidth(column) * room / wide);
        }
    }
}

const forms::ViewDesign& viewOf(std::string_view name) {
    static constexpr forms::ViewDesign kNone{};
    const auto found = std::find_if(forms::kFrmScoresViews.begin(), forms::kFrmScoresViews.end(),
                                    [name](const forms::ViewDesign& v) { return v.name == name; });
    return found != forms::kFrmScoresViews.end() ? *found : kNone;
}

// Names a widget and places it as its row of the views' table says.
template <class Widget> Widget* placed(Widget* widget, std::string_view name) {
    const forms::ViewDesign& view = viewOf(name);
    widget->setObjectName(qstring(view.name));
    widget->setGeometry(pixels(view.left), pixels(view.top), pixels(view.width),
                        pixels(view.height));
    if (!view.accessibleName.empty()) {
        widget->setAccessibleName(qstring(view.accessibleName));
    }
    widget->setFocusPolicy(view.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    return widget;
}

// Rows alternate faintly and the chosen one shows in the game's navy.
void setRowColours(QAbstractItemView& view) {
    QPalette palette = view.palette();
    palette.setColor(QPalette::All, QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xF4));
    palette.setColor(QPalette::All, QPalette::Highlight, toQColor(0x000080));
    palette.setColor(QPalette::All, QPalette::HighlightedText, Qt::white);
    view.setPalette(palette);
}

// A read-only table of whole rows that Tab leaves, in the game's font and colours.
QTableWidget* rowTable(QWidget* parent, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(pixels(kRowTwips));
    table->horizontalHeader()->setHighlightSections(false);
    const QFont font = controlFont(kFontPoints, false);
    table->setFont(font);
    table->horizontalHeader()->setFont(controlFont(kFontPoints, true));
    setRowColours(*table);
    EmptyViewFocus::attach(*table);
    return table;
}

void setCell(QTableWidget& table, int row, int column, const QString& text, Qt::Alignment along) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(along | Qt::AlignVCenter);
    table.setItem(row, column, item);
}

} // namespace

ScoresWindow::ScoresWindow(Needs needs)
    : GameWindow(forms::kFrmScores, needs.screen, needs.desktop),
      Grid1(placed(rowTable(client(), {QStringLiteral("Place"), QStringLiteral("Name"),
                                       QStringLiteral("Score"), QStringLiteral("Date")}),
                   "Grid1")),
      Label2(controls().get<Label>("Label2")), Label1(controls().get<Label>("Label1")),
      List1(placed(new QListWidget(client()), "List1")),
      Chart1(placed(new BankChart(client()), "Chart1")),
      Grid2(placed(rowTable(client(), {QStringLiteral("Session"), QStringLiteral("Date"),
                                       QStringLiteral("Bank"), QStringLiteral("Loan"),
                                       QStringLiteral("Bankrupt")}),
                   "Grid2")),
      Command1(controls().get<Button>("Command1")), m_needs(std::move(needs)) {
    List1->setFont(controlFont(kFontPoints, false));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    setRowColours(*List1);
    EmptyViewFocus::attach(*List1);
    Label1->setBuddy(List1);
    // The note lies over the empty table.
    Label2->raise();

    // One Tab order over the designed controls and the window's own.
    std::vector<std::pair<int, QWidget*>> order;
    for (const forms::ControlDesign& design : forms::kFrmScores.controls) {
        if (design.tabIndex >= 0) {
            order.emplace_back(design.tabIndex, controls().find(design.name));
        }
    }
    for (const forms::ViewDesign& view : forms::kFrmScoresViews) {
        if (view.tabIndex >= 0) {
            order.emplace_back(view.tabIndex, client()->findChild<QWidget*>(qstring(view.name)));
        }
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
    }

    // A list rather than a combo box: Orca says which player a list's arrow keys
    // reach, and says nothing of a combo box's.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { choosePlayer(row); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        auto* view = qobject_cast<QAbstractItemView*>(now);
        if (view != nullptr && view->window() == this) {
            // Once the view has made an entry current, as it does when the focus comes.
            QTimer::singleShot(0, view, [view] {
                if (view->hasFocus()) {
                    sayCurrentEntry(*view);
                }
            });
        }
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (accepts(Command1)) {
            unload();
        }
    });
}

void ScoresWindow::showScores(files::BestScores scores, std::vector<std::string> players,
                              const std::string& current) {
    m_scores = std::move(scores);
    m_players = std::move(players);
    m_current = current;
    if (loaded()) {
        Form_Load();
    }
    open();
}

void ScoresWindow::Form_Load() {
    fillScores();
    const auto found = std::find(m_players.begin(), m_players.end(), m_current);
    const int chosen = found != m_players.end() ? static_cast<int>(found - m_players.begin()) : 0;
    {
        const QSignalBlocker quiet(List1);
        List1->clear();
        for (const std::string& player : m_players) {
            List1->addItem(shownName(player));
        }
        if (!m_players.empty()) {
            List1->setCurrentRow(chosen);
        }
    }
    choosePlayer(List1->currentRow());
    Grid1->setFocus(Qt::OtherFocusReason);
}

void ScoresWindow::fillScores() {
    const std::vector<files::ScoreEntry>& entries = m_scores.entries;
    Grid1->clearContents();
    Grid1->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < Grid1->rowCount(); ++row) {
        const files::ScoreEntry& entry = entries[static_cast<std::size_t>(row)];
        setCell(*Grid1, row, 0, QString::number(row + 1), Qt::AlignHCenter);
        setCell(*Grid1, row, 1, shownName(entry.name), Qt::AlignLeft);
        setCell(*Grid1, row, 2, QString::number(entry.score), Qt::AlignRight);
        setCell(*Grid1, row, 3, dateText(entry.date), Qt::AlignLeft);
    }
    fitColumns(*Grid1, 1);
    Grid1->setAccessibleName(entries.empty() ? QStringLiteral("Best scores: none yet")
                                             : QStringLiteral("Best scores"));
    Label2->setVisible(entries.empty());
}

void ScoresWindow::choosePlayer(int index) {
    files::PlayerHistory history;
    QString player;
    if (index >= 0 && index < static_cast<int>(m_players.size())) {
        const std::string& name = m_players[static_cast<std::size_t>(index)];
        player = shownName(name);
        if (m_needs.history) {
            history = m_needs.history(name);
        }
    }
    Chart1->setHistory(player, history);

    const std::vector<files::SessionEnd>& sessions = history.sessions;
    const auto count = static_cast<int>(sessions.size());
    Grid2->clearContents();
    Grid2->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        // Newest first: the session a player looks for is usually the last.
        const files::SessionEnd& s = sessions[static_cast<std::size_t>(count - 1 - row)];
        setCell(*Grid2, row, 0, QString::number(count - row), Qt::AlignRight);
        setCell(*Grid2, row, 1, dateText(s.date), Qt::AlignLeft);
        setCell(*Grid2, row, 2, QString::number(s.bank), Qt::AlignRight);
        setCell(*Grid2, row, 3, QString::number(s.loan), Qt::AlignRight);
        setCell(*Grid2, row, 4, s.bankrupt ? QStringLiteral("Yes") : QStringLiteral("No"),
                Qt::AlignLeft);
    }
    fitColumns(*Grid2, 1);
    const QString who = player.isEmpty() ? QStringLiteral("Sessions") : "Sessions of " + player;
    Grid2->setAccessibleName(count == 0 ? who + ": none yet" : who + ", newest first");
}

} // namespace ruftaslot::windows
