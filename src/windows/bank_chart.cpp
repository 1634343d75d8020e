// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bank_chart.h"

#include "windows/control_look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ruftaslot::windows {

namespace {

// The machine window's night blue, its yellow figures and a red that stands out on both.
const QColor kBack(0x10, 0x10, 0x28);
const QColor kGrid(0x34, 0x34, 0x5C);
const QColor kAxis(0x98, 0x98, 0xB8);
const QColor kText(0xE8, 0xE8, 0xF0);
const QColor kBank(0xFF, 0xFF, 0x00);
const QColor kBankrupt(0xFF, 0x30, 0x30);

// Through controlFont, 8.25 points become 11 pixels at 96 per inch (8.25 × 96 / 72). paintEvent
// then scales this by the device pixel ratio.
constexpr double kFontPoints = 8.25;
// These are targets for the number of steps. niceStep rounds the step up, so fewer steps may
// result.
constexpr int kYTicks = 4;
constexpr int kXTicks = 5;

// 1, 2 or 5 times a power of ten, the smallest not below `rough`.
std::int64_t niceStep(double rough) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, and returns the first not below rough. For 12.5 that is
    // 20. Any rough of 1 or less, including 0, gives 1.
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t m : {1, 2, 5}) {
            if (static_cast<double>(power * m) >= rough) {
                return power * m;
            }
        }
    }
}

// The coins the vertical axis spans, on whole steps, 0 always among them.
struct CoinAxis {
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t step = 1;
};

// low and high start at 0, so 0 always lies inside the axis. For banks {40, 240}: the range is
// 0..240, the rough step is 60, the step is 100, and the axis runs from 0 to 300.
CoinAxis coinAxis(const std::vector<files::SessionEnd>& sessions) {
    std::int64_t low = 0;
    std::int64_t high = 0;
    for (const files::SessionEnd& s : sessions) {
        low = std::min<std::int64_t>(low, s.bank);
        high = std::max<std::int64_t>(high, s.bank);
    }
    // A flat history still gets a scale to stand on.
    high = std::max(high, low + 10);
    CoinAxis axis;
    axis.step = niceStep(static_cast<double>(high - low) / kYTicks);
    // floor rounds negative ends outward: a low of -35 with step 20 gives floor(-1.75) × 20 = -40.
    axis.low =
        static_cast<std::int64_t>(std::floor(static_cast<double>(low) / axis.step)) * axis.step;
    axis.high =
        static_cast<std::int64_t>(std::ceil(static_cast<double>(high) / axis.step)) * axis.step;
    return axis;
}

// The sessions whose numbers the horizontal axis shows: the first and whole steps.
std::vector<int> sessionTicks(int count) {
    // For 12 sessions the rough step is 11 / 5 = 2.2, so the step is 5 and the ticks are 1, 5 and
    // 10. For one session the step is 1, and only 1 is kept.
    const auto step = static_cast<int>(niceStep(static_cast<double>(count - 1) / kXTicks));
    std::vector<int> ticks{1};
    for (int n = step; n <= count; n += step) {
        // With step 1 the loop starts at 1. Skipping it avoids listing session 1 twice.
        if (n > 1) {
            ticks.push_back(n);
        }
    }
    return ticks;
}

// A line `width` device pixels wide falls on whole pixels when centred here.
double snapped(double at, int width) { return std::floor(at) + (width % 2 == 1 ? 0.5 : 0.0); }

// A bankruptcy: a red wedge standing on the point it marks.
void drawBankruptMark(QPainter& painter, QPointF at, double unit) {
    // The tip sits one unit above the point. The base is 9 units above it and 9 units wide, so the
    // wedge points down at the bank without covering its dot.
    QPainterPath wedge;
    wedge.moveTo(at + QPointF(0, -unit));
    wedge.lineTo(at + QPointF(-4.5 * unit, -9 * unit));
    wedge.lineTo(at + QPointF(4.5 * unit, -9 * unit));
    wedge.closeSubpath();
    painter.setPen(QPen(Qt::white, unit));
    painter.setBrush(kBankrupt);
    painter.drawPath(wedge);
}

// Shown as a Graphic. Its name comes from setAccessibleName(summary()).
QAccessibleInterface* chartAccessible(const QString&, QObject* object) {
    auto* chart = dynamic_cast<BankChart*>(object);
    return chart != nullptr ? new QAccessibleWidget(chart, QAccessible::Graphic) : nullptr;
}

} // namespace

BankChart::BankChart(QWidget* parent) : QWidget(parent) {
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(&chartAccessible);
    // paintEvent fills the whole rectangle before drawing, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Before any history is set this name reads "Bank: no sessions yet".
    setAccessibleName(summary());
}

// The history is stored by value. Both the spoken name and the picture are refreshed from the new
// copy.
void BankChart::setHistory(const QString& player, const files::PlayerHistory& history) {
    m_player = player;
    m_history = history;
    setAccessibleName(summary());
    update();
}

QString BankChart::summary() const {
    const QString who = m_player.isEmpty() ? QStringLiteral("Bank") : "Bank of " + m_player;
    const std::vector<files::SessionEnd>& sessions = m_history.sessions;
    if (sessions.empty()) {
        return who + ": no sessions yet";
    }
    const auto [low, high] = std::minmax_element(
        sessions.begin(), sessions.end(),
        [](const files::SessionEnd& a, const files::SessionEnd& b) { return a.bank < b.bank; });
    const auto bankruptcies = std::count_if(sessions.begin(), sessions.end(),
                                            [](const files::SessionEnd& s) { return s.bankrupt; });
    // Example: BOB with banks {100, 0, 240, 180}, one of them bankrupt, gives "Bank of BOB over 4
    // sessions, from 0 to 240 coins, 180 at the last, 1 bankruptcy".
    QString text = sessions.size() == 1
                       ? QStringLiteral("%1 over 1 session: %2 coins").arg(who).arg(low->bank)
                       : QStringLiteral("%1 over %2 sessions, from %3 to %4 coins, %5 at the last")
                             .arg(who)
                             .arg(sessions.size())
                             .arg(low->bank)
                             .arg(high->bank)
                             .arg(sessions.back().bank);
    if (bankruptcies == 1) {
        text += QStringLiteral(", 1 bankruptcy");
    } else if (bankruptcies > 1) {
        text += QStringLiteral(", %1 bankruptcies").arg(bankruptcies);
    }
    return text;
}

void BankChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBack);
    QPalette edges = palette();
    edges.setColor(QPalette::Light, Qt::white);
    edges.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
    edges.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    edges.setColor(QPalette::Shadow, Qt::black);
    // The sunken two-pixel frame uses fixed edge shades, whatever the palette. That is why inner
    // is inset by 2 on every side.
    qDrawWinPanel(&painter, rect(), edges, true);

    // From here on in the pixels of what is painted on (the screen, or a picture taken
    // of the chart), so every line can fall on whole ones.
    const double unit = painter.device()->devicePixelRatioF();
    // From here, sizes in widget pixels are multiplied by unit. At a ratio of 1.5 a 200-pixel-wide
    // widget gives an inner width of 294 device pixels, and hairline is lround(1.5) = 2.
    painter.scale(1 / unit, 1 / unit);
    const int hairline = std::max(1, static_cast<int>(std::lround(unit)));
    QFont font = controlFont(kFontPoints, false);
    // The pixel size is scaled the same way: 11 pixels at ratio 1.5 gives lround(16.5) = 17.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * unit))));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QRectF inner(2 * unit, 2 * unit, (width() - 4) * unit, (height() - 4) * unit);
    const double pad = 6 * unit;

    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, hairline, Qt::DotLine));
        // The dotted focus frame sits one unit inside the panel edge. It is shrunk by the pen
        // width as well, so its right and bottom strokes stay inside.
        painter.drawRect(inner.adjusted(unit, unit, -unit - hairline, -unit - hairline));
    }
    const std::vector<files::SessionEnd>& sessions = m_history.sessions;
    // With no sessions only the message is drawn: no title, axes or line.
    if (sessions.empty()) {
        painter.setPen(kAxis);
        painter.drawText(inner, Qt::AlignCenter, QStringLiteral("No sessions yet"));
        return;
    }

    const QPointF titleAt(inner.left() + pad, inner.top() + pad + metrics.ascent());
    painter.setPen(kText);
    painter.drawText(titleAt, QStringLiteral("Bank at the end of each session, in coins"));
    // The legend appears only if some session was bankrupt. Its wedge stands 8 units left of the
    // word.
    if (std::any_of(sessions.begin(), sessions.end(),
                    [](const files::SessionEnd& s) { return s.bankrupt; })) {
        const QString legend = QStringLiteral("bankrupt");
        const double legendLeft = inner.right() - pad - metrics.horizontalAdvance(legend);
        painter.drawText(QPointF(legendLeft, titleAt.y()), legend);
        painter.setRenderHint(QPainter::Antialiasing);
        drawBankruptMark(painter, QPointF(legendLeft - 8 * unit, titleAt.y() + unit), unit);
        // Antialiasing is switched off again so the grid and tick lines that follow land on whole
        // pixels.
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    const CoinAxis axis = coinAxis(sessions);
    // The widest value label fixes how far the plot starts from the left edge.
    double labelWidth = 0;
    for (std::int64_t v = axis.low; v <= axis.high; v += axis.step) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::number(v)));
    }
    const auto count = static_cast<int>(sessions.size());
    // The top leaves room for the title plus 8 units. The bottom leaves room for the session
    // numbers. The right edge leaves half the width of the largest session number, so the last
    // label fits.
    const QRectF plot(
        QPointF(inner.left() + pad + labelWidth + 5 * unit,
                inner.top() + pad + metrics.height() + 8 * unit),
        QPointF(inner.right() - pad - metrics.horizontalAdvance(QString::number(count)) / 2,
                inner.bottom() - pad - metrics.height() - 5 * unit));
    const double inset = 6 * unit;
    // With a single session the point sits in the middle. Otherwise the first point is inset units
    // from the left edge, the last is inset units from the right, and the rest are evenly spaced
    // between them.
    const auto xOf = [&](int index) {
        return count == 1 ? plot.center().x()
                          : plot.left() + inset + index * (plot.width() - 2 * inset) / (count - 1);
    };
    // The mapping is linear: axis.low maps to the plot bottom and axis.high to its top. coinAxis
    // keeps high above low, so the divisor is never zero.
    const auto yOf = [&](std::int64_t coins) {
        return plot.bottom() -
               static_cast<double>(coins - axis.low) * plot.height() / (axis.high - axis.low);
    };

    // The coins: a grid line and a label at each step, the axis itself brighter.
    for (std::int64_t v = axis.low; v <= axis.high; v += axis.step) {
        const double y = snapped(yOf(v), hairline);
        // The zero line is drawn in the brighter axis colour, every other step in the grid colour.
        painter.setPen(QPen(v == 0 ? kAxis : kGrid, hairline));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kText);
        painter.drawText(QRectF(inner.left(), y - metrics.height() / 2,
                                plot.left() - 5 * unit - inner.left(), metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    const double axisX = snapped(plot.left(), hairline);
    painter.setPen(QPen(kAxis, hairline));
    painter.drawLine(QPointF(axisX, plot.top()), QPointF(axisX, plot.bottom()));

    // The sessions: numbered ticks under the plot, none where labels would touch.
    double labelsEnd = -1e9;
    for (const int n : sessionTicks(count)) {
        const double x = snapped(xOf(n - 1), hairline);
        const QString label = QString::number(n);
        const double half = metrics.horizontalAdvance(label) / 2;
        if (x - half < labelsEnd + 4 * unit) {
            continue;
        }
        labelsEnd = x + half;
        painter.setPen(QPen(kAxis, hairline));
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3 * unit));
        painter.setPen(kText);
        painter.drawText(QPointF(x - half, plot.bottom() + 4 * unit + metrics.ascent()), label);
    }

    QPainterPath line;
    for (int i = 0; i < count; ++i) {
        const QPointF point(xOf(i), yOf(sessions[static_cast<std::size_t>(i)].bank));
        if (i == 0) {
            line.moveTo(point);
        } else {
            line.lineTo(point);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // coinAxis keeps 0 inside the axis, so base is the zero line. The fill runs from the bank line
    // to it, downward or upward.
    const double base = yOf(std::clamp<std::int64_t>(0, axis.low, axis.high));
    QPainterPath area = line;
    area.lineTo(xOf(count - 1), base);
    area.lineTo(xOf(0), base);
    area.closeSubpath();
    // The gradient runs from alpha 110 at the plot top to alpha 16 at the zero line.
    QLinearGradient glow(0, plot.top(), 0, base);
    glow.setColorAt(0, QColor(kBank.red(), kBank.green(), kBank.blue(), 110));
    glow.setColorAt(1, QColor(kBank.red(), kBank.green(), kBank.blue(), 16));
    painter.fillPath(area, glow);
    painter.strokePath(line, QPen(kBank, 2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Dots only while sessions stand apart; bankruptcies always show.
    const bool dots = count == 1 || (plot.width() - 2 * inset) / (count - 1) >= 6 * unit;
    for (int i = 0; i < count; ++i) {
        const files::SessionEnd& s = sessions[static_cast<std::size_t>(i)];
        const QPointF point(xOf(i), yOf(s.bank));
        if (dots) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kBank);
            painter.drawEllipse(point, 2.5 * unit, 2.5 * unit);
        }
        if (s.bankrupt) {
            drawBankruptMark(painter, point, unit);
        }
    }
}

// Repaints on focus in and out so the dotted focus frame appears and disappears.
void BankChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void BankChart::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace ruftaslot::windows
