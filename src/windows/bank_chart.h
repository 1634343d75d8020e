// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/player_history.h"

#include <QString>
#include <QWidget>

namespace ruftaslot::windows {

// A player's bank at the end of each of their sessions: a line over axes with a few
// labelled ticks, each bankruptcy marked. It is drawn at paint time in the screen's
// own pixels, so it stays crisp at any scale. A screen reader sees a picture named
// by what it shows: "Bank of BOB over 12 sessions, from 0 to 240 coins, ...".
class BankChart : public QWidget {
public:
    explicit BankChart(QWidget* parent);

    // Shows a player's sessions, oldest first; `player` is the name as shown.
    void setHistory(const QString& player, const files::PlayerHistory& history);
    // What the chart shows, in a sentence.
    QString summary() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_player;
    files::PlayerHistory m_history;
};

} // namespace ruftaslot::windows
