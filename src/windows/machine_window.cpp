// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/machine_window.h"

#include <string>
#include <utility>

namespace ruftaslot::windows {

namespace {

using forms::FrmRuftaSlot;

constexpr toolkit::Color kWinnerShown{0x00FF00};
constexpr toolkit::Color kWinnerHidden{0x008000};
constexpr int kCountUpInterval = 50;

void loadPicture(toolkit::Pictures& pictures, toolkit::Control& control, const std::string& file) {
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

} // namespace

MachineWindow::MachineWindow(Needs needs)
    : m_needs(std::move(needs)), m_form(m_needs.screen),
      m_machine(m_needs.state, m_needs.draws.current()) {
    m_form.onLoad = [this] { load(); };
    m_form.onResize = [this] { resize(); };
    m_form.onUnload = [this] { exitSequence(); };
    m_form.mnuexit->onClick = [this] { menuExit(); };
    m_form.mnunew->onClick = [this] { menuNewPlayer(); };
    wirePlay();
}

void MachineWindow::load() {
    toolkit::Pictures& pictures = m_needs.pictures;
    m_needs.closeGreeting();
    m_form.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);

    // The pictures built into the window.
    m_form.Picture1[0]->setPicture(pictures.builtIn("strip-a"), "strip-a");
    m_form.Picture1[3]->setPicture(pictures.builtIn("strip-b"), "strip-b");
    m_form.Image4->setPicture(pictures.builtIn("bankrupt"), "bankrupt");
    for (std::size_t reel : {1U, 2U}) {
        m_form.Picture1[reel]->setPicture(m_form.Picture1[0]->picture(),
                                          m_form.Picture1[0]->pictureSource());
    }
    m_form.Image1->setLeft(0);
    m_form.Image1->setTop(0);
    const std::pair<toolkit::Control*, const char*> files[] = {
        {m_form.Picture6, "rftg.dat"},  {m_form.Picture2, "rftf.dat"},
        {m_form.Picture5, "rfte.dat"},  {m_form.Picture4, "rftc.dat"},
        {m_form.Picture3, "rftb.dat"},  {m_form.Picture7, "rfta.dat"},
        {m_form.Image3, "payouts.dat"}, {m_form.Image1, "rftd.dat"},
    };
    for (const auto& [control, file] : files) {
        loadPicture(pictures, *control, file);
    }
    m_form.move(FrmRuftaSlot::kLeft, FrmRuftaSlot::kTop);
    m_form.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);

    m_needs.draws.seedFromClock();
    m_machine.setDraws(m_needs.draws.current());
    m_machine.load();
    m_saved = false;
    m_shown.reset();
    refresh();
}

void MachineWindow::resize() {
    if (m_form.windowState() == toolkit::WindowState::Normal) {
        m_form.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);
    }
}

// Sets on the controls what the view changed since they were last set; after a load,
// everything the view holds.
void MachineWindow::refresh() {
    if (!m_form.loaded()) {
        return;
    }
    const wagering::MachineView& view = m_machine.view();
    const bool all = !m_shown.has_value();
    const wagering::MachineView shown = all ? wagering::MachineView{} : *m_shown;
    const auto caption = [all](toolkit::Control& label, const std::string& now,
                               const std::string& before) {
        if (all || now != before) {
            label.setCaption(now);
        }
    };
    caption(*m_form.Label3, view.Label3, shown.Label3);
    caption(*m_form.Label7, view.Label7, shown.Label7);
    caption(*m_form.Label8, view.Label8, shown.Label8);
    caption(*m_form.Label11, view.Label11, shown.Label11);
    caption(*m_form.Label12, view.Label12, shown.Label12);
    caption(*m_form.Label13, view.Label13, shown.Label13);
    caption(*m_form.Label16, view.Label16, shown.Label16);
    caption(*m_form.Label17, view.Label17, shown.Label17);
    if (all || view.winnerLit != shown.winnerLit) {
        m_form.Label2->setForeColor(view.winnerLit ? kWinnerShown : kWinnerHidden);
    }
    for (std::size_t i = 0; i < view.Image2.size(); ++i) {
        const std::string& file = view.Image2[i];
        if (file.empty() || (!all && file == shown.Image2[i])) {
            continue;
        }
        if (all) {
            loadPicture(m_needs.pictures, *m_form.Image2[i], file);
        } else {
            m_form.Image2[i]->setPicture(m_needs.pictures.load(file), file);
        }
    }
    if (all || view.pullEnabled != shown.pullEnabled) {
        m_form.Command1->setEnabled(view.pullEnabled);
    }
    if (all || view.betEnabled != shown.betEnabled) {
        m_form.Command3->setEnabled(view.betEnabled);
    }
    if (all || view.maxBetEnabled != shown.maxBetEnabled) {
        m_form.Command5->setEnabled(view.maxBetEnabled);
    }
    for (std::size_t i = 0; i < view.held.size(); ++i) {
        toolkit::Button& button = *m_form.Command2[i];
        if (all || view.held[i] != shown.held[i]) {
            button.setCaption(view.held[i] ? "Held" : "Hold");
        }
        if (all || view.holdBold[i] != shown.holdBold[i]) {
            toolkit::Font font = button.font();
            font.bold = view.holdBold[i];
            button.setFont(font);
        }
        if (all || view.holdsShown != shown.holdsShown) {
            button.setVisible(view.holdsShown);
        }
    }
    for (std::size_t i = 0; i < view.reelTop.size(); ++i) {
        toolkit::PictureBox& reel = *m_form.Picture1[i];
        if (all || view.reelTop[i] != shown.reelTop[i]) {
            reel.setTop(view.reelTop[i]);
        }
        if (all || view.reelDescription[i] != shown.reelDescription[i]) {
            reel.setAccessibleDescription(view.reelDescription[i]);
        }
        if (all || view.reelsVisible != shown.reelsVisible) {
            reel.setVisible(view.reelsVisible);
        }
    }
    if (all || view.Image4 != shown.Image4) {
        const wagering::Place& place = view.Image4;
        m_form.Image4->move(place.left, place.top, place.width, place.height);
    }
    if (all || view.Image4Visible != shown.Image4Visible) {
        m_form.Image4->setVisible(view.Image4Visible);
    }
    const int countUp = m_machine.session().countingUp ? kCountUpInterval : 0;
    if (m_form.Timer2->interval() != countUp) {
        m_form.Timer2->setInterval(countUp);
    }
    m_shown = view;
}

void MachineWindow::show(wagering::Outcome outcome) {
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
        if (!outcome.box) {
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
