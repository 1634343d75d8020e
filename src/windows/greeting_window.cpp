// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/greeting_window.h"

#include "forms/frm_greeting.h"
#include "windows/box_answer.h"
#include "windows/control_look.h"

#include <QGroupBox>

#include <initializer_list>

namespace ruftaslot::windows {

GreetingWindow::GreetingWindow(Needs needs)
    : GameWindow(forms::kFrmGreeting, needs.screen, needs.desktop),
      Frame1(controls().get<QGroupBox>("Frame1")), File1(controls().get<PlayerList>("File1")),
      Command4(controls().get<Button>("Command4")), Command5(controls().get<Button>("Command5")),
      Command6(controls().get<Button>("Command6")), Text2(controls().get<QLineEdit>("Text2")),
      Command2(controls().get<Button>("Command2")), Command1(controls().get<Button>("Command1")),
      Text1(controls().get<QPlainTextEdit>("Text1")), m_needs(std::move(needs)) {
    session::Game& game = m_needs.game;
    // One game call per action button, each returning the outcome that present() shows.
    const std::pair<Button*, std::function<wagering::Outcome()>> buttons[] = {
        {Command1, [&game] { return game.accept(); }},
        {Command2, [&game] { return game.quit(); }},
        {Command4, [&game] { return game.addNewPlayer(); }},
        {Command5, [&game] { return game.removePlayer(); }},
        {Command6, [&game] { return game.play(); }},
    };
    for (const auto& [button, action] : buttons) {
        // The init-captures copy the structured-binding names into the lambda, which keeps them
        // after the loop and the array are gone.
        connect(button, &QPushButton::clicked, this, [this, button = button, action = action] {
            // A press that accepts() turns away reaches no game call and shows nothing.
            if (accepts(button)) {
                present(action());
            }
        });
    }
    File1->onClick = [this, &game] {
        if (accepts(File1)) {
            present(game.choose(File1->selectedFile()));
        }
    };
    // A double-click chooses the player and presses Play, a shortcut beside the click.
    File1->onDblClick = [this, &game] {
        if (accepts(File1)) {
            present(game.choose(File1->selectedFile()));
            // click() emits clicked, so Play runs through its own handler, accepts() check
            // included, after the choice has been presented.
            Command6->click();
        }
    };
}

bool GreetingWindow::Form_QueryUnload() {
    // Every close ends the program; no question is asked first.
    m_needs.end.endProgram();
    return true;
}

void GreetingWindow::Form_Load() {
    // An empty view makes refresh() set each control whose roster value differs from an empty one,
    // as after a fresh start.
    m_shown = {};
    // When entering the save folder ended the program, nothing else runs: no machine close and no
    // greeting.
    if (present(m_needs.game.enterFolder(m_needs.saveDir))) {
        return;
    }
    m_needs.closeMachine();
    present(m_needs.game.greet(screen().height()));
}

bool GreetingWindow::present(wagering::Outcome outcome) {
    // Sticky: once any outcome in the chain ends the program, the result stays true even when
    // later answers do not.
    bool ends = false;
    for (;;) {
        // Refreshing first puts the roster and notice on screen before the box that follows is
        // asked.
        refresh();
        if (outcome.openMachine) {
            m_needs.openMachine();
        }
        if (outcome.endProgram) {
            ends = true;
            m_needs.end.endProgram();
        }
        if (!outcome.box) {
            return ends;
        }
        // The answer to the box is a new outcome, handled by the same pass until one asks no box.
        outcome = answerBox(m_needs.dialogs, m_needs.game, wagering::Box(*outcome.box));
    }
}

// Sets on the controls what the roster changed since they were last set.
void GreetingWindow::refresh() {
    // Before load nothing is set and m_shown keeps its value, so the changes are set once the
    // window is loaded.
    if (!loaded()) {
        return;
    }
    const session::RosterView& roster = m_needs.game.roster();
    if (roster.notice != m_shown.notice) {
        Text1->setPlainText(shownText(roster.notice));
    }
    if (roster.players != m_shown.players) {
        File1->setPlayers(roster.players);
    }
    if (roster.chosen != m_shown.chosen) {
        // A box the player cannot type into shows a name safely.
        Text2->setText(QString::fromStdString(engine::visibleText(roster.chosen)));
    }
    // Only the change to accepted acts; later refreshes leave these controls as they are, and a
    // roster that stops being accepted restores none of them.
    if (roster.accepted && !m_shown.accepted) {
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        for (QWidget* control : {static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command5),
                                 static_cast<QWidget*>(Command6), static_cast<QWidget*>(Frame1),
                                 static_cast<QWidget*>(Text2), static_cast<QWidget*>(File1)}) {
            control->setVisible(true);
        }
        // The roster covers the notice, which is then no place for the keyboard.
        Text1->setFocusPolicy(Qt::NoFocus);
        File1->setFocus(Qt::OtherFocusReason);
    }
    m_shown = roster;
}

} // namespace ruftaslot::windows
