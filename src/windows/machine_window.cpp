// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/machine_window.h"

#include "files/program_folders.h"
#include "forms/frm_ruftaslot.h"
#include "wagering/speech.h"
#include "windows/box_answer.h"
#include "windows/control_look.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>

#include <algorithm>
#include <string>
#include <utility>

namespace ruftaslot::windows {

namespace {

// Colour of the Winner label when lit; kWinnerHidden below is its dimmer unlit colour.
const QColor kWinnerShown(0x00, 0xFF, 0x00);
const QColor kWinnerHidden(0x00, 0x80, 0x00);
// Milliseconds between count-up ticks while the game asks for counting up; 0 otherwise.
constexpr int kCountUpInterval = 50;
// How often the pace of a spin or of the bankruptcy display is looked at.
constexpr int kPaceInterval = 10;

// The picture of a pay line's arrow.
const char* arrowPicture(wagering::Arrow arrow) {
    // Unset has no picture: nullptr tells refresh() to leave that arrow as it is.
    switch (arrow) {
    case wagering::Arrow::Unset:
        break;
    case wagering::Arrow::Dark:
        return "arrow1.dat";
    case wagering::Arrow::OneCoin:
        return "arrow2.dat";
    case wagering::Arrow::TwoCoins:
        return "arrow3.dat";
    case wagering::Arrow::Lit:
        return "arrow4.dat";
    }
    return nullptr;
}

void loadPicture(toolkit::Pictures& pictures, Painted& control, const std::string& file) {
    // A missing picture leaves the control as it is, without a picture.
    if (auto picture = pictures.load(file)) {
        control.setPicture(std::move(picture), file);
    }
}

// Control arrays are named with their index in parentheses: indexed<4, Button>(controls,
// "Command2") fetches "Command2(0)" to "Command2(3)", index i at slot i.
template <std::size_t N, class T>
std::array<T*, N> indexed(const Controls& controls, const char* name) {
    std::array<T*, N> found{};
    for (std::size_t i = 0; i < N; ++i) {
        found[i] = controls.get<T>(std::string(name) + "(" + std::to_string(i) + ")");
    }
    return found;
}

} // namespace

MachineWindow::MachineWindow(Needs needs)
    : GameWindow(forms::kFrmRuftaSlot, needs.screen, needs.desktop),
      Command1(controls().get<Button>("Command1")), Picture3(controls().get<Painted>("Picture3")),
      Command5(controls().get<Button>("Command5")), Command3(controls().get<Button>("Command3")),
      Command2(indexed<4, Button>(controls(), "Command2")),
      Picture7(controls().get<Painted>("Picture7")), Picture6(controls().get<Painted>("Picture6")),
      Picture2(controls().get<Painted>("Picture2")),
      Picture1(indexed<4, Painted>(controls(), "Picture1")),
      Picture4(controls().get<Painted>("Picture4")), Picture5(controls().get<Painted>("Picture5")),
      Label16(controls().get<Label>("Label16")), Label15(controls().get<Label>("Label15")),
      Image4(controls().get<Painted>("Image4")), Label17(controls().get<Label>("Label17")),
      Label13(controls().get<Label>("Label13")), Label12(controls().get<Label>("Label12")),
      Label11(controls().get<Label>("Label11")), Image3(controls().get<Painted>("Image3")),
      Image2(indexed<3, Painted>(controls(), "Image2")), Label8(controls().get<Label>("Label8")),
      Label7(controls().get<Label>("Label7")), Label3(controls().get<Label>("Label3")),
      Label2(controls().get<Label>("Label2")), Image1(controls().get<Painted>("Image1")),
      Timer1(timer("Timer1")), Timer2(timer("Timer2")), mnuexit(menu("mnuexit")),
      mnunew(menu("mnunew")), mnuabout(menu("mnuabout")), mnumhelp(menu("mnumhelp")),
      sound(new QAction(QStringLiteral("&Sound"), this)),
      bestScores(new QAction(QStringLiteral("Best Sc&ores..."), this)),
      herald(new Herald(client())), m_needs(std::move(needs)), m_pace(m_needs.screen.timers()) {
    wire();
    // A screen reader is told of the part of each reel its window shows.
    const int windowTop = Picture2->geometry().bottom() + 1;
    for (Painted* reel : Picture1) {
        // The rectangle takes each reel's x and width but fixes its top and height to the reel
        // window, while refresh() moves the reel itself up and down.
        reel->setVisibleArea(QRect(reel->x(), windowTop, reel->width(), Picture7->y() - windowTop));
    }
}

void MachineWindow::wire() {
    session::Game& game = m_needs.game;
    // After the designed entries of the Game menu.
    if (QMenu* gameMenu = menu("mnugame")->menu()) {
        gameMenu->addSeparator();
        gameMenu->addAction(sound);
        gameMenu->addAction(bestScores);
    }
    sound->setCheckable(true);
    sound->setChecked(game.soundOn());
    sound->setShortcut(QKeySequence(kSoundKey));
    sound->setShortcutContext(Qt::WindowShortcut);
    // Added to the window as well, Sound's shortcut works within this window even when there is no
    // Game submenu to hold it.
    addAction(sound);
    connect(Command1, &QPushButton::clicked, this, [this, &game] {
        if (accepts(Command1)) {
            present(game.PULL());
        }
    });
    connect(Command3, &QPushButton::clicked, this, [this] { onBet(false); });
    connect(Command5, &QPushButton::clicked, this, [this] { onBet(true); });
    for (int i = 0; i < 4; ++i) {
        connect(Command2[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, &game, i] {
                    if (accepts(Command2[static_cast<std::size_t>(i)])) {
                        present(game.hold(i));
                    }
                });
    }
    // The mouse over the small payout table, or Enter or Space on it, opens the full one.
    const auto openPayout = [this, &game] {
        // The full table opens only while the game is not waiting and the window accepts input on
        // the small one.
        if (accepts(Image3) && !game.waiting()) {
            m_needs.openPayout();
        }
    };
    Image3->onMouseMove = openPayout;
    Image3->onClick = openPayout;
    const std::pair<QAction*, std::function<void()>> menus[] = {
        {mnuexit, [this, &game] { present(game.askExit()); }},
        {mnunew, [this, &game] { present(game.askChangePlayer()); }},
        {mnuabout, [this] { m_needs.help.showContext(files::kHelpFile, toolkit::kAboutContext); }},
        {mnumhelp, [this] { m_needs.help.showContents(files::kHelpFile); }},
        {sound, [this, &game] { present(game.switchSound()); }},
        {bestScores,
         [this, &game] {
             // The game fills scores; they go on to the scores window only when an opener was
             // given.
             files::BestScores scores;
             present(game.bestScores(scores));
             if (m_needs.openScores) {
                 m_needs.openScores(std::move(scores));
             }
         }},
    };
    for (const auto& [action, handler] : menus) {
        connect(action, &QAction::triggered, this, [this, handler = handler] {
            // A menu choice does nothing while the window takes no input, yet the Sound tick is
            // reset after every choice: a checkable action toggles itself when triggered, and this
            // puts it back to the game's state.
            if (takesInput()) {
                handler();
            }
            sound->setChecked(m_needs.game.soundOn());
        });
    }
    // S says the whole status, R the last pull again; Alt is the access keys'.
    const std::pair<Qt::Key, session::Outcome (session::Game::*)()> spoken[] = {
        {kStatusKey, &session::Game::status}, {kRepeatKey, &session::Game::repeatResult}};
    // Each key is bound to a pointer to a Game member, called on game when pressed.
    for (const auto& [key, said] : spoken) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                [this, &game, said = said] {
                    if (takesInput()) {
                        present((game.*said)());
                    }
                });
    }
    // The blink and count-up timers feed their ticks through present(), like any other outcome.
    Timer1->onTick = [this, &game] { present(game.blinkTick()); };
    Timer2->onTick = [this, &game] { present(game.countUpTick()); };
    m_pace.onTick = [this] { onPaceTick(); };
}

void MachineWindow::onBet(bool max) {
    Button* pressed = max ? Command5 : Command3;
    if (!accepts(pressed)) {
        return;
    }
    // The bet pressed last is where nextFocus() sends the focus first.
    m_lastBet = pressed;
    present(max ? m_needs.game.MaxBET() : m_needs.game.BET());
}

void MachineWindow::onPaceTick() {
    // The game is given the milliseconds since pacing started and decides what each tick does.
    present(m_needs.game.paceTick(m_needs.clock.nowMs() - m_paceStart));
    // A close asked for while the reels turned is honoured now they stand.
    if (!m_pacing && takeCloseRequest()) {
        userClose();
    }
}

void MachineWindow::Form_Load() {
    toolkit::Pictures& pictures = m_needs.pictures;
    // The greeting window closes as the machine window loads.
    m_needs.closeGreeting();

    // The pictures built into the window.
    Picture1[0]->setPicture(pictures.builtIn("strip-a"), "strip-a");
    Picture1[3]->setPicture(pictures.builtIn("strip-b"), "strip-b");
    Image4->setPicture(pictures.builtIn("bankrupt"), "bankrupt");
    // The middle two reels share reel 0's strip and its source name.
    for (std::size_t reel : {1U, 2U}) {
        Picture1[reel]->setPicture(Picture1[0]->picture(), Picture1[0]->pictureSource());
    }
    Image1->move(0, 0);
    const std::pair<Painted*, const char*> files[] = {
        {Picture6, "rftg.dat"},  {Picture2, "rftf.dat"}, {Picture5, "rfte.dat"},
        {Picture4, "rftc.dat"},  {Picture3, "rftb.dat"}, {Picture7, "rfta.dat"},
        {Image3, "payouts.dat"}, {Image1, "rftd.dat"},
    };
    for (const auto& [control, file] : files) {
        loadPicture(pictures, *control, file);
    }

    // The machine is loaded before the first refresh, which reads its view.
    m_needs.game.loadMachine();
    // Not yet saved, and not pacing, so the first outcome that asks for pacing arms it.
    m_saved = false;
    m_pacing = false;
    // No shown view makes the refresh that follows set every control.
    m_shown.reset();
    refresh();
}

void MachineWindow::Form_Unload() {
    present(m_needs.game.leave());
    // Marked saved so saveWithoutWindow() does not leave the game a second time.
    m_saved = true;
}

void MachineWindow::saveWithoutWindow() {
    // Runs at most once per load, and only while loaded.
    if (!loaded() || m_saved) {
        return;
    }
    m_saved = true;
    m_needs.game.leaveUnseen();
}

void MachineWindow::closeForEnd() {
    if (!loaded()) {
        return;
    }
    // The game's last outcome is presented before the window unloads.
    present(m_needs.game.endWithoutPlayer());
    unload();
}

void MachineWindow::arm(wagering::Timers timers) {
    // Only a change of the pace flag acts: an outcome that keeps pacing on leaves the start time,
    // so elapsed time still counts from the first tick.
    if (timers.pace != m_pacing) {
        m_pacing = timers.pace;
        // The window looks as it is but takes no input until the display is over.
        setInputBlocked(m_pacing);
        m_paceStart = m_needs.clock.nowMs();
        m_pace.setInterval(m_pacing ? kPaceInterval : 0);
    }
    const int countUp = timers.countUp ? kCountUpInterval : 0;
    // The count-up timer is touched only when its interval changes.
    if (Timer2->interval() != countUp) {
        Timer2->setInterval(countUp);
    }
}

void MachineWindow::present(wagering::Outcome outcome) {
    for (;;) {
        refresh();
        // Sounds run in the order the outcome lists them, before anything else the outcome asks.
        for (const engine::SoundCommand& command : outcome.sounds) {
            m_needs.devices.run(command);
        }
        // Timers are armed only for a loaded window.
        if (outcome.timers && loaded()) {
            arm(*outcome.timers);
        }
        if (outcome.sound) {
            // Sound off silences the devices; the setting is stored only when a settings object
            // was given.
            m_needs.devices.setSilent(!*outcome.sound);
            if (m_needs.settings != nullptr) {
                m_needs.settings->setSoundOn(*outcome.sound);
            }
        }
        // The menu's tick follows the game, however the sound was switched.
        sound->setChecked(m_needs.game.soundOn());
        if (outcome.showGreeting) {
            m_needs.showGreeting();
        }
        if (outcome.endProgram) {
            m_needs.end.endProgram();
        }
        // An announcement is spoken by the herald without moving the focus.
        if (!outcome.announcement.empty()) {
            herald->say(QString::fromStdString(outcome.announcement));
        }
        // closeWindow counts only on an outcome without a box: when a box follows, the close is
        // left to the outcome of its answer.
        if (!outcome.box) {
            if (outcome.closeWindow) {
                unload();
            }
            return;
        }
        // The box's answer yields the next outcome, handled by the same loop until one needs no
        // box.
        outcome = answerBox(m_needs.dialogs, m_needs.game, wagering::Box(*outcome.box));
    }
}

// Sets on the controls what the view changed since they were last set; after a load,
// everything the view holds.
void MachineWindow::refresh() {
    if (!loaded()) {
        return;
    }
    const wagering::MachineView& view = m_needs.game.machine().view();
    const bool all = !m_shown.has_value();
    // On a full set the comparisons use an empty view, but all makes every check pass anyway.
    const wagering::MachineView shown = all ? wagering::MachineView{} : *m_shown;
    const std::pair<Label*, std::string wagering::MachineView::*> figures[] = {
        {Label3, &wagering::MachineView::winnerCounter},
        {Label7, &wagering::MachineView::bet},
        {Label8, &wagering::MachineView::bank},
        {Label11, &wagering::MachineView::totalBets},
        {Label12, &wagering::MachineView::totalWins},
        {Label13, &wagering::MachineView::loan},
        {Label16, &wagering::MachineView::bestScore},
        {Label17, &wagering::MachineView::hitRate},
    };
    for (const auto& [label, figure] : figures) {
        // A figure's caption is set only when its text changed, so its accessible name is rebuilt
        // only then.
        if (all || view.*figure != shown.*figure) {
            label->setCaption(view.*figure);
        }
    }
    if (all || view.winnerLit != shown.winnerLit) {
        Label2->setForeColor(view.winnerLit ? kWinnerShown : kWinnerHidden);
        // Unlit it shows nothing, and says nothing either.
        Label2->setCaption(view.winnerLit ? "Winner" : "");
    }
    for (std::size_t i = 0; i < view.arrows.size(); ++i) {
        const char* file = arrowPicture(view.arrows[i]);
        if (file == nullptr || (!all && view.arrows[i] == shown.arrows[i])) {
            continue;
        }
        // A full set uses loadPicture(), keeping the control as it is when the file is missing; a
        // change sets whatever load() returns.
        if (all) {
            loadPicture(m_needs.pictures, *Image2[i], file);
        } else {
            Image2[i]->setPicture(m_needs.pictures.load(file), file);
        }
    }
    // What the view enables comes first and what it disables or hides last, the focus
    // moved in between: Qt would hand it on to the next control in the chain.
    const auto enable = [all](QWidget& control, bool now, bool before, bool on) {
        if ((all || now != before) && now == on) {
            control.setEnabled(now);
        }
    };
    // Example: focus on Bet as bets turn off and Max Bet stays on: the first pass enables what
    // turns on, keepFocus() moves the focus to Max Bet, then the second pass disables Bet.
    for (bool on : {true, false}) {
        if (!on) {
            keepFocus(view);
        }
        enable(*Command1, view.pullEnabled, shown.pullEnabled, on);
        enable(*Command3, view.betEnabled, shown.betEnabled, on);
        enable(*Command5, view.maxBetEnabled, shown.maxBetEnabled, on);
        for (Button* button : Command2) {
            // The four hold buttons are shown or hidden together, following holdsShown.
            if ((all || view.holdsShown != shown.holdsShown) && view.holdsShown == on) {
                button->setVisible(on);
            }
        }
    }
    for (std::size_t i = 0; i < view.held.size(); ++i) {
        Button& button = *Command2[i];
        if (all || view.held[i] != shown.held[i]) {
            button.setText(view.held[i] ? QStringLiteral("Held") : QStringLiteral("Hold"));
            // Reels are numbered from 1 for the reader: index 0 is Reel 1.
            const QString reel = QString::number(i + 1);
            button.setAccessibleName(view.held[i] ? QStringLiteral("Reel %1 held").arg(reel)
                                                  : QStringLiteral("Hold reel %1").arg(reel));
        }
        // Bold follows holdBold on its own, apart from the Held text.
        if (all || view.holdBold[i] != shown.holdBold[i]) {
            QFont font = button.font();
            font.setBold(view.holdBold[i]);
            button.setFont(font);
        }
    }
    for (std::size_t i = 0; i < view.reelTop.size(); ++i) {
        Painted& reel = *Picture1[i];
        if (all || view.reelTop[i] != shown.reelTop[i]) {
            // reelTop moves the reel up and down; its x stays as designed.
            reel.move(reel.x(), pixels(view.reelTop[i]));
        }
        // A reel's name says what it shows, which is what a screen reader's review reads.
        if (all || view.reels[i] != shown.reels[i]) {
            const std::string shows = wagering::reelSaid(view.reels[i]);
            // An empty description leaves the name plain, as "Reel 2".
            reel.setAccessibleName(
                QStringLiteral("Reel %1").arg(i + 1) +
                (shows.empty() ? QString() : QStringLiteral(": ") + QString::fromStdString(shows)));
        }
        if (all || view.reelsVisible != shown.reelsVisible) {
            reel.setVisible(view.reelsVisible);
        }
    }
    // "Your Bankrupt" lies behind the reels, seen only while they are away.
    if (all || view.reelsVisible != shown.reelsVisible) {
        Label15->setVisible(!view.reelsVisible);
    }
    // A view with no place leaves Image4 where it was.
    if (view.bankruptcyPlace && (all || view.bankruptcyPlace != shown.bankruptcyPlace)) {
        const wagering::Place& place = *view.bankruptcyPlace;
        Image4->setGeometry(pixels(place.left), pixels(place.top), pixels(place.width),
                            pixels(place.height));
    }
    if (all || view.bankruptcyShown != shown.bankruptcyShown) {
        Image4->setVisible(view.bankruptcyShown);
    }
    m_shown = view;
    // The focus set aside while no button took it comes back once one does.
    if (m_focusParked && focusWidget() == nullptr) {
        if (QWidget* next = nextFocus(view)) {
            next->setFocus(Qt::OtherFocusReason);
            m_focusParked = false;
        }
    } else if (focusWidget() != nullptr) {
        m_focusParked = false;
    }
}

QWidget* MachineWindow::nextFocus(const wagering::MachineView& view) const {
    // The bet button not pressed last is the second choice.
    Button* const other = m_lastBet == Command3 ? Command5 : Command3;
    const auto enabled = [&view, this](const Button* button) {
        // Anything but Bet is taken as Max Bet here.
        return button == Command3 ? view.betEnabled : view.maxBetEnabled;
    };
    if (enabled(m_lastBet)) {
        return m_lastBet;
    }
    if (enabled(other)) {
        return other;
    }
    // Order: the last bet pressed, the other bet, Pull, else nothing.
    return view.pullEnabled ? Command1 : nullptr;
}

void MachineWindow::keepFocus(const wagering::MachineView& view) {
    QWidget* focused = focusWidget();
    if (focused == nullptr) {
        return;
    }
    // Focus on any of the four hold buttons counts as leaving when the hold buttons are hidden.
    const bool hold = std::find(Command2.begin(), Command2.end(), focused) != Command2.end();
    const bool leaving = (focused == Command1 && !view.pullEnabled) ||
                         (focused == Command3 && !view.betEnabled) ||
                         (focused == Command5 && !view.maxBetEnabled) || (hold && !view.holdsShown);
    // A control that stays usable keeps the focus.
    if (!leaving) {
        return;
    }
    if (QWidget* next = nextFocus(view)) {
        next->setFocus(Qt::OtherFocusReason);
    } else {
        // No button takes a press until the count-up ends: the focus waits for one.
        focused->clearFocus();
        // Marked so refresh() returns the focus once nextFocus() finds a button.
        m_focusParked = true;
    }
}

} // namespace ruftaslot::windows
