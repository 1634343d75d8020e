// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/machine_window.h"

#include "forms/frm_ruftaslot.h"
#include "windows/control_look.h"

#include <QAction>
#include <QShortcut>

#include <algorithm>

#include <string>
#include <utility>

namespace ruftaslot::windows {

namespace {

const QColor kWinnerShown(0x00, 0xFF, 0x00);
const QColor kWinnerHidden(0x00, 0x80, 0x00);
constexpr int kCountUpInterval = 50;

void loadPicture(toolkit::Pictures& pictures, Painted& control, const std::string& file) {
    // A missing picture leaves the control as it is, without a picture.
    if (auto picture = pictures.load(file)) {
        control.setPicture(std::move(picture), file);
    }
}

wagering::Answer fromToolkit(toolkit::Answer answer) {
    return answer == toolkit::Answer::Yes  ? wagering::Answer::Yes
           : answer == toolkit::Answer::No ? wagering::Answer::No
                                           : wagering::Answer::Ok;
}

template <std::size_t N, class T>
std::array<T*, N> indexed(const Controls& controls, const char* name) {
    std::array<T*, N> found{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::string full = std::string(name) + "(" + std::to_string(i) + ")";
        found[i] = controls.get<T>(full);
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
      Image4(controls().get<Painted>("Image4")), Label21(controls().get<Label>("Label21")),
      Label20(controls().get<Label>("Label20")), Label19(controls().get<Label>("Label19")),
      Label18(controls().get<Label>("Label18")), Label17(controls().get<Label>("Label17")),
      Label13(controls().get<Label>("Label13")), Label12(controls().get<Label>("Label12")),
      Label11(controls().get<Label>("Label11")), Label10(controls().get<Label>("Label10")),
      Label9(controls().get<Label>("Label9")), Image3(controls().get<Painted>("Image3")),
      Image2(indexed<3, Painted>(controls(), "Image2")), Line2(controls().get<Painted>("Line2")),
      Line1(controls().get<Painted>("Line1")), Label8(controls().get<Label>("Label8")),
      Label7(controls().get<Label>("Label7")), Label6(controls().get<Label>("Label6")),
      Label5(controls().get<Label>("Label5")), Label4(controls().get<Label>("Label4")),
      Label3(controls().get<Label>("Label3")), Label2(controls().get<Label>("Label2")),
      Label1(controls().get<Label>("Label1")), Image1(controls().get<Painted>("Image1")),
      Timer1(timer("Timer1")), Timer2(timer("Timer2")), mnuexit(menu("mnuexit")),
      mnunew(menu("mnunew")), mnuabout(menu("mnuabout")), mnumhelp(menu("mnumhelp")),
      herald(new Herald(client())), m_needs(std::move(needs)),
      m_machine(m_needs.state, m_needs.draws.current()), m_pace(m_needs.screen.timers()) {
    connect(mnuexit, &QAction::triggered, this, [this] {
        if (takesInput()) {
            menuExit();
        }
    });
    connect(mnunew, &QAction::triggered, this, [this] {
        if (takesInput()) {
            menuNewPlayer();
        }
    });
    wirePlay();
    // S says the whole status, R the last pull again; Alt is the access keys'.
    const std::pair<Qt::Key, wagering::Outcome (wagering::Machine::*)() const> spoken[] = {
        {kStatusKey, &wagering::Machine::status}, {kRepeatKey, &wagering::Machine::repeatResult}};
    for (const auto& [key, said] : spoken) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                [this, said = said] {
                    if (takesInput()) {
                        present((m_machine.*said)());
                    }
                });
    }
    // A screen reader is told of the part of each reel its window shows.
    const int windowTop = Picture2->geometry().bottom() + 1;
    for (Painted* reel : Picture1) {
        reel->setVisibleArea(QRect(reel->x(), windowTop, reel->width(), Picture7->y() - windowTop));
    }
}

void MachineWindow::Form_Load() {
    toolkit::Pictures& pictures = m_needs.pictures;
    m_needs.closeGreeting();

    // The pictures built into the window.
    Picture1[0]->setPicture(pictures.builtIn("strip-a"), "strip-a");
    Picture1[3]->setPicture(pictures.builtIn("strip-b"), "strip-b");
    Image4->setPicture(pictures.builtIn("bankrupt"), "bankrupt");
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

    m_needs.draws.seedFromClock();
    m_machine.setDraws(m_needs.draws.current());
    m_machine.load();
    m_saved = false;
    m_shown.reset();
    refresh();
}

// Sets on the controls what the view changed since they were last set; after a load,
// everything the view holds.
void MachineWindow::refresh() {
    if (!loaded()) {
        return;
    }
    const wagering::MachineView& view = m_machine.view();
    const bool all = !m_shown.has_value();
    const wagering::MachineView shown = all ? wagering::MachineView{} : *m_shown;
    const auto caption = [all](Label& label, const std::string& now, const std::string& before) {
        if (all || now != before) {
            label.setCaption(now);
        }
    };
    caption(*Label3, view.Label3, shown.Label3);
    caption(*Label7, view.Label7, shown.Label7);
    caption(*Label8, view.Label8, shown.Label8);
    caption(*Label11, view.Label11, shown.Label11);
    caption(*Label12, view.Label12, shown.Label12);
    caption(*Label13, view.Label13, shown.Label13);
    caption(*Label16, view.Label16, shown.Label16);
    caption(*Label17, view.Label17, shown.Label17);
    if (all || view.winnerLit != shown.winnerLit) {
        Label2->setForeColor(view.winnerLit ? kWinnerShown : kWinnerHidden);
        // Unlit it shows nothing, and says nothing either.
        Label2->setCaption(view.winnerLit ? "Winner" : "");
    }
    for (std::size_t i = 0; i < view.Image2.size(); ++i) {
        const std::string& file = view.Image2[i];
        if (file.empty() || (!all && file == shown.Image2[i])) {
            continue;
        }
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
    const auto showHolds = [&](bool on) {
        for (Button* button : Command2) {
            if ((all || view.holdsShown != shown.holdsShown) && view.holdsShown == on) {
                button->setVisible(on);
            }
        }
    };
    for (bool on : {true, false}) {
        if (!on) {
            keepFocus(view);
        }
        enable(*Command1, view.pullEnabled, shown.pullEnabled, on);
        enable(*Command3, view.betEnabled, shown.betEnabled, on);
        enable(*Command5, view.maxBetEnabled, shown.maxBetEnabled, on);
        showHolds(on);
    }
    for (std::size_t i = 0; i < view.held.size(); ++i) {
        Button& button = *Command2[i];
        if (all || view.held[i] != shown.held[i]) {
            button.setText(view.held[i] ? QStringLiteral("Held") : QStringLiteral("Hold"));
            const QString reel = QString::number(i + 1);
            button.setAccessibleName(view.held[i] ? QStringLiteral("Reel %1 held").arg(reel)
                                                  : QStringLiteral("Hold reel %1").arg(reel));
        }
        if (all || view.holdBold[i] != shown.holdBold[i]) {
            QFont font = button.font();
            font.setBold(view.holdBold[i]);
            button.setFont(font);
        }
    }
    for (std::size_t i = 0; i < view.reelTop.size(); ++i) {
        Painted& reel = *Picture1[i];
        if (all || view.reelTop[i] != shown.reelTop[i]) {
            reel.move(reel.x(), pixels(view.reelTop[i]));
        }
        // A reel's name says what it shows, which is what a screen reader's review reads.
        if (all || view.reelDescription[i] != shown.reelDescription[i]) {
            const std::string& shows = view.reelDescription[i];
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
    if (all || view.Image4 != shown.Image4) {
        const wagering::Place& place = view.Image4;
        Image4->setGeometry(pixels(place.left), pixels(place.top), pixels(place.width),
                            pixels(place.height));
    }
    if (all || view.Image4Visible != shown.Image4Visible) {
        Image4->setVisible(view.Image4Visible);
    }
    const int countUp = m_machine.session().countingUp ? kCountUpInterval : 0;
    if (Timer2->interval() != countUp) {
        Timer2->setInterval(countUp);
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
    Button* const other = m_lastBet == Command3 ? Command5 : Command3;
    const bool enabled[] = {m_lastBet == Command3 ? view.betEnabled : view.maxBetEnabled,
                            other == Command3 ? view.betEnabled : view.maxBetEnabled};
    if (enabled[0]) {
        return m_lastBet;
    }
    if (enabled[1]) {
        return other;
    }
    return view.pullEnabled ? Command1 : nullptr;
}

void MachineWindow::keepFocus(const wagering::MachineView& view) {
    QWidget* focused = focusWidget();
    if (focused == nullptr) {
        return;
    }
    const bool hold = std::find(Command2.begin(), Command2.end(), focused) != Command2.end();
    const bool leaving = (focused == Command1 && !view.pullEnabled) ||
                         (focused == Command3 && !view.betEnabled) ||
                         (focused == Command5 && !view.maxBetEnabled) || (hold && !view.holdsShown);
    if (!leaving) {
        return;
    }
    if (QWidget* next = nextFocus(view)) {
        next->setFocus(Qt::OtherFocusReason);
    } else {
        // No button takes a press until the count-up ends: the focus waits for one.
        focused->clearFocus();
        m_focusParked = true;
    }
}

void MachineWindow::present(wagering::Outcome outcome) {
    for (;;) {
        refresh();
        for (const engine::SoundCommand& command : outcome.sounds) {
            m_needs.devices.run(command);
        }
        if (outcome.bankruptcyStarts) {
            startPacing();
        }
        if (outcome.showGreeting) {
            m_needs.showGreeting();
        }
        if (!outcome.announcement.empty()) {
            herald->say(QString::fromStdString(outcome.announcement));
        }
        if (!outcome.box) {
            if (outcome.closeWindow) {
                unload();
            }
            return;
        }
        const wagering::Box box = *outcome.box;
        if (box.input) {
            const std::string typed = m_needs.dialogs.input(box.text, box.title, box.defaultText);
            outcome = m_machine.answer(wagering::Answer::Ok, typed);
        } else {
            const toolkit::Answer answer = m_needs.dialogs.message(
                box.text, box.title,
                box.buttons == wagering::Buttons::YesNo ? toolkit::Buttons::YesNo
                                                        : toolkit::Buttons::Ok);
            outcome = m_machine.answer(fromToolkit(answer));
        }
    }
}

} // namespace ruftaslot::windows
