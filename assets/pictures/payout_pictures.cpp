// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"
#include "pictures.h"
#include "symbol_art.h"

#include "engine/pay_table.h"

#include <algorithm>
#include <vector>

namespace ruftaslot::assets {

namespace {

using engine::Evaluator;
using engine::Payout;
using engine::Symbol;

// Kinds of a symbol: its three and its four of a kind (the payouts that count off a quota).
const Payout* ofAKind(const Evaluator& e, std::uint8_t pattern) {
    // Bit 3 of a pattern is reel 1 (see patternCells), so 0b1110 means the symbol on reels 1 to 3
    // and something else on reel 4. The first payout that matches and has a quota index wins. When
    // there is none, the result is nullptr.
    for (int i = 0; i < e.payoutCount; ++i) {
        const Payout& pay = e.payouts[static_cast<std::size_t>(i)];
        if (pay.pattern == pattern && pay.quotaIndex >= 0) {
            return &pay;
        }
    }
    return nullptr;
}

// The evaluators from the richest four of a kind down.
std::vector<const Evaluator*> byValue() {
    std::vector<const Evaluator*> order;
    for (const auto& e : engine::kEvaluators) {
        order.push_back(&e);
    }
    // Each evaluator is ranked by a pair: its four-of-a-kind base first, then its three-of-a-kind
    // base. A missing kind counts as 0. Pairs compare in that order, so (100, 20) comes before
    // (100, 10), which comes before (50, 40).
    auto value = [](const Evaluator* e) {
        const Payout* four = ofAKind(*e, engine::kFourOfAKind);
        const Payout* three = ofAKind(*e, 0b1110);
        return std::pair{four ? four->base : 0, three ? three->base : 0};
    };
    // Comparing with > puts the largest first. The stable sort keeps evaluators with equal pairs
    // in their kEvaluators order.
    std::stable_sort(order.begin(), order.end(),
                     [&](const Evaluator* a, const Evaluator* b) { return value(a) > value(b); });
    return order;
}

const QColor kIvory{0xF6, 0xF1, 0xE4};
const QColor kGoldText{0xFF, 0xD8, 0x5A};

void background(QPainter& p, qreal w, qreal h, qreal frame) {
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(0x3A, 0x06, 0x0C));
    bg.setColorAt(1, QColor(0x14, 0x02, 0x06));
    p.fillRect(QRectF(0, 0, w, h), bg);
    // The frame's width is also its corner radius. Its gold gradient spans the full height.
    paintFrame(p, QRectF(0, 0, w, h), QRectF(frame, frame, w - 2 * frame, h - 2 * frame), frame,
               gold(0, h));
}

void text(QPainter& p, const QString& s, QPointF centre, qreal size, QColor colour,
          int weight = 700) {
    // With no pen the glyphs are only filled. The pen and brush stay set after the call.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(textPath(s, centre, size, weight));
}

// Text placed by its left or right end, on the baseline `y`.
void label(QPainter& p, const QString& s, qreal x, qreal y, qreal size, QColor colour,
           bool alignRight = false, int weight = 700) {
    // Built like textPath but not centred. addText puts the baseline at y 0, so `y` is the
    // baseline once translated.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    font.setWeight(static_cast<QFont::Weight>(weight));
    QPainterPath path;
    path.addText(0, 0, font, s);
    path = QTransform::fromScale(size / 100, size / 100).map(path);
    // Right alignment uses the right edge of the ink, measured from the pen start at x 0. So the
    // last glyph's ink ends exactly on `x`.
    const qreal width = path.boundingRect().right();
    path.translate(alignRight ? x - width : x, y);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// A small window on a reel: the symbol, or a dash for any other symbol.
void miniCell(QPainter& p, const QRectF& cell, const Symbol* symbol) {
    QPainterPath path;
    path.addRoundedRect(cell, 2.5, 2.5);
    QLinearGradient drum(cell.left(), 0, cell.right(), 0);
    drum.setColorAt(0, QColor(0xC8, 0xC0, 0xAC));
    drum.setColorAt(0.5, kIvory);
    drum.setColorAt(1, QColor(0xC8, 0xC0, 0xAC));
    p.setPen(QPen(QColor(0x20, 0x10, 0x08), 0.6));
    // A shown symbol sits on the ivory drum. Any other reel gets a flat dark face and a dash.
    p.setBrush(symbol ? QBrush(drum) : QBrush(QColor(0x50, 0x40, 0x40)));
    p.drawPath(path);
    if (symbol) {
        paintSymbol(p, *symbol, cell.center(), cell.height() * 0.95);
    } else {
        p.setPen(QPen(QColor(0xC0, 0xB0, 0xA0), 1.2, Qt::SolidLine, Qt::RoundCap));
        // The dash is centred and 0.44 of the cell wide.
        p.drawLine(cell.center() - QPointF(cell.width() * 0.22, 0),
                   cell.center() + QPointF(cell.width() * 0.22, 0));
    }
}

// Four reels showing `pattern` of `symbol`, reel 1 leftmost; returns the right end.
qreal patternCells(QPainter& p, Symbol symbol, std::uint8_t pattern, QPointF topLeft, qreal side,
                   qreal gap) {
    for (int reel = 0; reel < 4; ++reel) {
        // Reel index 0 reads bit 3. For example, pattern 0b1110 shows the symbol on reels 1 to 3
        // and a dash on reel 4.
        const bool shows = ((pattern >> (3 - reel)) & 1U) != 0;
        QRectF cell(topLeft.x() + reel * (side + gap), topLeft.y(), side, side);
        miniCell(p, cell, shows ? &symbol : nullptr);
    }
    // With side 22 and gap 2 starting at x 84, this gives 84 + 88 + 6 = 178.
    return topLeft.x() + 4 * side + 3 * gap;
}

QString name(Symbol symbol) {
    auto n = engine::symbolName(symbol);
    // The symbol's name is read as Latin-1 using its own length, so no terminator is needed.
    return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

} // namespace

QImage drawPayoutTable(int density) {
    // The inside of the payout window's box, whose border takes two pixels a side: the
    // frame drawn around the table shows whole.
    constexpr int kWidth = 588;
    constexpr int kHeight = 333;
    QImage canvas = makeCanvas(kWidth, kHeight, density);
    QPainter p;
    beginPainting(p, canvas, density);
    background(p, kWidth, kHeight, 4);

    QPainterPath title =
        textPath(QStringLiteral("PAYOUT TABLE"), QPointF(kWidth / 2.0, 17), 17, 900, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    // The title is drawn twice: first in translucent black moved 1 right and 1 down as a shadow,
    // then in gold on top.
    p.drawPath(title.translated(1, 1));
    p.setBrush(gold(9, 25));
    p.drawPath(title);
    text(p,
         QStringLiteral("Coins paid for each coin on the line. Coins go on the lines in turn: "
                        "centre, upper, lower, centre, ..."),
         QPointF(kWidth / 2.0, 33), 8.2, QColor(0xF0, 0xE0, 0xC0), 400);

    // The big wins: three and four of a kind, for every symbol.
    constexpr qreal kRowTop = 56;
    constexpr qreal kRow = 26.5;
    constexpr qreal kCell = 22;
    constexpr qreal kGap = 2;
    label(p, QStringLiteral("Three of a kind"), 84, 50, 9, kGoldText);
    label(p, QStringLiteral("Four of a kind"), 234, 50, 9, kGoldText);
    int row = 0;
    for (const Evaluator* e : byValue()) {
        const qreal y = kRowTop + row * kRow;
        if (row % 2 == 0) {
            // Every other row gets a faint band from x 10 to x 368, ending before the side panel
            // at 378.
            p.fillRect(QRectF(10, y - 2, 358, kRow), QColor(255, 255, 255, 14));
        }
        label(p, name(e->symbol), 14, y + 16, 10, QColor(0xF4, 0xEC, 0xDC));
        if (const Payout* three = ofAKind(*e, 0b1110)) {
            qreal right = patternCells(p, e->symbol, three->pattern, QPointF(84, y), kCell, kGap);
            // Figures are right-aligned 40 past the cells. In the three column that is 178 + 40 =
            // 218. In the four column it is 328 + 40 = 368, the right end of the row band.
            label(p, QString::number(three->base), right + 40, y + 17, 13, kGoldText, true, 900);
        }
        if (const Payout* four = ofAKind(*e, engine::kFourOfAKind)) {
            qreal right = patternCells(p, e->symbol, four->pattern, QPointF(234, y), kCell, kGap);
            label(p, QString::number(four->base), right + 40, y + 17, 13, kGoldText, true, 900);
        }
        ++row;
    }

    // The small wins: every other pattern that pays, symbol by symbol.
    QRectF panel(378, 42, 202, 170);
    p.setPen(QPen(QColor(0xC8, 0x90, 0x30, 160), 0.8));
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(panel, 5, 5);
    label(p, QStringLiteral("Small wins"), panel.left() + 8, panel.top() + 13, 9, kGoldText);
    // The first entry starts 19 below the panel top, under the heading's baseline at 13.
    qreal y = panel.top() + 19;
    constexpr qreal kSmall = 13.5;
    int column = 0;
    qreal columnTop = y;
    for (const auto& e : engine::kEvaluators) {
        for (int i = 0; i < e.payoutCount; ++i) {
            const Payout& pay = e.payouts[static_cast<std::size_t>(i)];
            // Payouts with a quota index are already shown in the big columns (see ofAKind), so
            // only the others are listed here.
            if (pay.quotaIndex >= 0) {
                continue;
            }
            // A row that would end below 208 (the panel bottom less 4) starts a new column, 98
            // further right. Rows step 15.8 from y 61, so 9 fit in each column: the tenth would
            // start at 203.2.
            if (y + kSmall > panel.bottom() - 4) {
                ++column;
                y = columnTop;
            }
            const qreal x = panel.left() + 8 + column * 98;
            // Small cells are 13.5 wide with 1.5 between them, so a row of cells is 58.5 wide. Its
            // figure ends 26 further on.
            qreal right = patternCells(p, e.symbol, pay.pattern, QPointF(x, y), kSmall, 1.5);
            label(p, QString::number(pay.base), right + 26, y + 10.5, 10, kGoldText, true, 900);
            y += kSmall + 2.3;
        }
    }

    // Reel 4's two special symbols.
    QRectF rules(378, 218, 202, 107);
    p.setPen(QPen(QColor(0xC8, 0x90, 0x30, 160), 0.8));
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(rules, 5, 5);
    struct Rule {
        Symbol symbol;
        const char* lines[3];
    };
    const Rule kRules[] = {
        {Symbol::Wild, {"Reel 4 only.", "Stands in for", "every symbol."}},
        {Symbol::Double, {"Reel 4 only. Doubles", "every win on its line", "but four of a kind."}},
    };
    for (int i = 0; i < 2; ++i) {
        // The two entries are 51 apart. Each name sits on a baseline 11 below its top, with three
        // lines of text under it, 9.5 apart.
        const qreal top = rules.top() + 6 + i * 51;
        QRectF cell(rules.left() + 6, top, 40, 40);
        miniCell(p, cell, &kRules[i].symbol);
        label(p, name(kRules[i].symbol), rules.left() + 52, top + 11, 10, kGoldText, false, 900);
        for (int line = 0; line < 3; ++line) {
            label(p, QString::fromLatin1(kRules[i].lines[line]), rules.left() + 52,
                  top + 22 + line * 9.5, 8.2, QColor(0xF4, 0xEC, 0xDC), false, 400);
        }
    }
    label(p, QStringLiteral("\u2013  any other symbol"), 14, kHeight - 8, 8.2,
          QColor(0xC0, 0xB0, 0xA0), false, 400);
    return canvas;
}

QImage drawPayoutThumbnail(int density) {
    constexpr int kWidth = 157;
    constexpr int kHeight = 101;
    QImage canvas = makeCanvas(kWidth, kHeight, density);
    QPainter p;
    beginPainting(p, canvas, density);
    background(p, kWidth, kHeight, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(gold(4, 14));
    p.drawPath(textPath(QStringLiteral("PAYOUTS"), QPointF(kWidth / 2.0, 10), 9, 900, 1.2));
    int index = 0;
    for (const Evaluator* e : byValue()) {
        // The window's border takes a pixel or two of each edge: the last row's figures
        // end a few pixels above the bottom.
        const qreal x = 17 + (index % 5) * 30.5;
        const qreal y = 17 + (index / 5) * 40;
        QRectF cell(x - 12, y, 24, 24);
        miniCell(p, cell, &e->symbol);
        const Payout* three = ofAKind(*e, 0b1110);
        const Payout* four = ofAKind(*e, engine::kFourOfAKind);
        // The four-of-a-kind figure is larger, and the three-of-a-kind figure sits below it. An
        // evaluator that lacks either kind shows 0.
        text(p, QString::number(four ? four->base : 0), QPointF(x, y + 29), 7.5, kGoldText, 900);
        text(p, QString::number(three ? three->base : 0), QPointF(x, y + 36), 6,
             QColor(0xF0, 0xE0, 0xC0), 700);
        ++index;
    }
    return canvas;
}

} // namespace ruftaslot::assets
