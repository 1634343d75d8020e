// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/payout_window.h"

#include "forms/frm_pay.h"

#include "engine/pay_table.h"
#include "wagering/speech.h"

#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace ruftaslot::windows {

namespace {

QString qstring(const std::string& text) { return QString::fromStdString(text); }

// The table the picture shows, for a screen reader, row by row: every pay of every
// symbol, highest four of a kind first, then reel 4's two special symbols.
QTableWidget* payTable(QWidget* over) {
    std::vector<const engine::Evaluator*> symbols;
    for (const engine::Evaluator& evaluator : engine::kEvaluators) {
        symbols.push_back(&evaluator);
    }
    const auto fourOfAKind = [](const engine::Evaluator& evaluator) {
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            const engine::Payout& pay = evaluator.payouts[static_cast<std::size_t>(i)];
            if (pay.pattern == engine::kFourOfAKind) {
                return pay.base;
            }
        }
        return 0;
    };
    std::stable_sort(symbols.begin(), symbols.end(), [&](const auto* a, const auto* b) {
        return fourOfAKind(*a) > fourOfAKind(*b);
    });
    std::vector<std::array<QString, 3>> rows;
    for (const engine::Evaluator* evaluator : symbols) {
        const std::string_view name = engine::symbolName(evaluator->symbol);
        std::vector<engine::Payout> pays(evaluator->payouts.begin(),
                                         evaluator->payouts.begin() + evaluator->payoutCount);
        std::stable_sort(pays.begin(), pays.end(),
                         [](const auto& a, const auto& b) { return a.base > b.base; });
        for (const engine::Payout& pay : pays) {
            QString match = qstring(wagering::matchSaid(pay.pattern));
            match[0] = match[0].toUpper();
            rows.push_back({QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                            match, QString::number(pay.base)});
        }
    }
    rows.push_back({QStringLiteral("Wild"), QStringLiteral("Reel 4 only"),
                    QStringLiteral("Stands in for every symbol")});
    rows.push_back({QStringLiteral("Double"), QStringLiteral("Reel 4 only"),
                    QStringLiteral("Doubles every win on its line but four of a kind")});

    auto* table = new QTableWidget(static_cast<int>(rows.size()), 3, over);
    table->setObjectName(QStringLiteral("table"));
    table->setAccessibleName(QStringLiteral("Payout table, coins paid for each coin on the line"));
    table->setAccessibleDescription(
        QStringLiteral("Coins go on the lines in turn: centre, upper, lower, centre and so on."));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Symbol"), QStringLiteral("Reels matched"), QStringLiteral("Pays")});
    table->verticalHeader()->hide();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            table->setItem(
                row, column,
                new QTableWidgetItem(
                    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
        }
    }
    table->setGeometry(over->rect());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setCurrentCell(0, 0);
    // Seen by a screen reader and moved through by the keys; the picture beneath shows
    // the same table, framed while the table has the focus.
    table->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt leaves out of a widget's painting what an opaque child covers, even under an
    // effect that makes the child clear: the table and its headers fill nothing.
    for (QAbstractScrollArea* area : std::initializer_list<QAbstractScrollArea*>{
             table, table->horizontalHeader(), table->verticalHeader()}) {
        area->setAutoFillBackground(false);
        area->viewport()->setAutoFillBackground(false);
    }
    auto* clear = new QGraphicsOpacityEffect(table);
    clear->setOpacity(0);
    table->setGraphicsEffect(clear);
    return table;
}

} // namespace

PayoutWindow::PayoutWindow(toolkit::Screen& screen, QRect desktop, toolkit::Pictures& pictures)
    : GameWindow(forms::kFrmPay, screen, desktop), Picture1(controls().get<Painted>("Picture1")),
      Command1(controls().get<Button>("Command1")), table(payTable(Picture1)),
      m_pictures(pictures) {
    // The picture frames the focus its transparent table holds.
    Picture1->setFramed(table);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (accepts(Command1)) {
            unload();
        }
    });
}

void PayoutWindow::Form_Load() {
    // The table first: Tab goes on to Done.
    setTabOrder(table, Command1);
    table->setFocus(Qt::OtherFocusReason);
    // A missing table leaves the picture box empty.
    if (auto picture = m_pictures.load("payout.dat")) {
        Picture1->setPicture(std::move(picture), "payout.dat");
    }
}

} // namespace ruftaslot::windows
