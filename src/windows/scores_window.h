// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/best_scores.h"
#include "files/player_history.h"
#include "windows/bank_chart.h"
#include "windows/button.h"
#include "windows/game_window.h"
#include "windows/label.h"

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QTableWidget;

namespace ruftaslot::windows {

// The best scores window: the ten best scores as a table, and below it a chosen
// player's bank over their sessions, as a chart and as a table. It shows what it is
// given and reads no file itself. Esc and Close close it.
class ScoresWindow : public GameWindow {
public:
    struct Needs {
        toolkit::Screen& screen;
        QRect desktop;
        // A player's history, by the name the roster lists; asked whenever that
        // player is chosen.
        std::function<files::PlayerHistory(const std::string& player)> history;
    };

    explicit ScoresWindow(Needs needs);

    // Shows these scores and these players, `current` chosen (the first when it is
    // not among them), and opens the window.
    void showScores(files::BestScores scores, std::vector<std::string> players,
                    const std::string& current);

    // Place, name, score and date of each of the best scores, best first.
    QTableWidget* const Grid1;
    Label* const Label2; // "No scores yet", over an empty Grid1
    Label* const Label1; // "Players"
    QListWidget* const List1;
    BankChart* const Chart1;
    // The chosen player's sessions, newest first: what the chart shows, and more.
    QTableWidget* const Grid2;
    Button* const Command1; // Close

protected:
    void Form_Load() override;

private:
    void fillScores();
    void choosePlayer(int index);

    Needs m_needs;
    files::BestScores m_scores;
    std::vector<std::string> m_players;
    std::string m_current;
};

} // namespace ruftaslot::windows
