// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/payout_window.h"

#include "files/program_folders.h"
#include "forms/frm_pay.h"
#include "windows/machine_window.h"

#include "engine/pay_table.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace ruftaslot::windows {

namespace {

constexpr int kAboutContext = 280;

// A line's pay per coin for a pattern of matches, 0 when it pays nothing.
std::int32_t paysFor(const engine::Evaluator& evaluator, std::uint8_t pattern) {
    for (int i = 0; i < evaluator.payoutCount; ++i) {
        if (evaluator.payouts[static_cast<std::size_t>(i)].pattern == pattern) {
            return evaluator.payouts[static_cast<std::size_t>(i)].base;
        }
    }
    return 0;
}

// The pay table as the payout picture shows it, highest four of a kind first.
QTableWidget* payTable(QWidget* over) {
    std::vector<const engine::Evaluator*> rows;
    for (const engine::Evaluator& evaluator : engine::kEvaluators) {
        rows.push_back(&evaluator);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        return paysFor(*a, engine::kFourOfAKind) > paysFor(*b, engine::kFourOfAKind);
    });
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 3, over);
    table->setObjectName(QStringLiteral("table"));
    table->setAccessibleName(QStringLiteral("Payout table"));
    table->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Three of a kind"),
                                      QStringLiteral("Four of a kind")});
    table->verticalHeader()->hide();
    for (int row = 0; row < table->rowCount(); ++row) {
        const engine::Evaluator& evaluator = *rows[static_cast<std::size_t>(row)];
        const std::string_view name = engine::symbolName(evaluator.symbol);
        const QString cells[] = {
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
            QString::number(paysFor(evaluator, 0b1110)),
            QString::number(paysFor(evaluator, engine::kFourOfAKind))};
        for (int column = 0; column < 3; ++column) {
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    table->setGeometry(over->rect());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    // Seen by a screen reader only: the picture beneath shows the same table.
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

PayoutWindow::PayoutWindow(toolkit::Screen& screen, QRect desktop, toolkit::Pictures& pictures,
                           toolkit::HelpViewer& help, MachineWindow& machine)
    : GameWindow(forms::kFrmPay, screen, desktop), Picture1(controls().get<Painted>("Picture1")),
      Command1(controls().get<Button>("Command1")), table(payTable(Picture1)), m_machine(machine),
      m_pictures(pictures), m_commonDialog1(help) {
    owner = [this] { return &m_machine; };
    m_machine.Image3->onMouseMove = [this] { openTable(); };
    // Enter or Space on the small table, which is in the Tab order, opens it too.
    m_machine.Image3->onClick = [this] { openTable(); };
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (accepts(Command1)) {
            m_machine.setWindowEnabled(true);
            unload();
        }
    });
    connect(m_machine.mnuabout, &QAction::triggered, this, [this] {
        if (m_machine.takesInput()) {
            m_commonDialog1.helpFile = files::kHelpFile;
            m_commonDialog1.helpContext = kAboutContext;
            m_commonDialog1.helpCommand = toolkit::HelpDialog::kHelpContext;
            m_commonDialog1.showHelp();
        }
    });
    connect(m_machine.mnumhelp, &QAction::triggered, this, [this] {
        if (m_machine.takesInput()) {
            m_commonDialog1.helpFile = files::kHelpFile;
            m_commonDialog1.helpCommand = toolkit::HelpDialog::kHelpContents;
            m_commonDialog1.showHelp();
        }
    });
}

void PayoutWindow::openTable() {
    if (!m_machine.accepts(m_machine.Image3)) {
        return;
    }
    m_machine.setWindowEnabled(false);
    open();
}

void PayoutWindow::Form_Load() {
    // A missing table leaves the picture box empty.
    if (auto picture = m_pictures.load("payout.dat")) {
        Picture1->setPicture(std::move(picture), "payout.dat");
    }
}

// However the table closes, the machine window takes input again.
void PayoutWindow::Form_Unload() { m_machine.setWindowEnabled(true); }

} // namespace ruftaslot::windows
