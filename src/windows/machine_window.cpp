#include "windows/machine_window.h"

#include "engine/reels.h"
#include "wagering/money.h"

#include <string>
#include <utility>

namespace ruftaslot::windows {

namespace {

using forms::FrmRuftaSlot;
using wagering::numberForm;

// The holder's name as the banner shows it: without trailing blanks, and without
// the zero bytes a machine file holds before its first best score.
std::string bannerName(const std::string& bestName) {
    const auto end = bestName.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? std::string() : bestName.substr(0, end + 1);
}

std::string bestScoreBanner(const engine::GameState& state) {
    return "Best Score   " + bannerName(state.BestName) + " " + numberForm(state.BestScore) +
           " Coins";
}

void loadPicture(toolkit::Pictures& pictures, toolkit::Control& control, const std::string& file) {
    // A missing picture leaves the control as it is, without a picture.
    if (auto picture = pictures.load(file)) {
        control.setPicture(std::move(picture), file);
    }
}

} // namespace

MachineWindow::MachineWindow(Needs needs)
    : m_needs(std::move(needs)), m_form(m_needs.screen),
      m_lamps(m_needs.state, m_form, m_needs.pictures) {
    m_form.onLoad = [this] { load(); };
    m_form.onResize = [this] { resize(); };
    m_form.onUnload = [this] { exitSequence(); };
    m_form.mnuexit->onClick = [this] { menuExit(); };
    m_form.mnunew->onClick = [this] { menuNewPlayer(); };
    wirePlay();
}

engine::Machine MachineWindow::machine() {
    return engine::Machine{m_needs.state,           m_form,  m_needs.devices,
                           m_needs.draws.current(), m_lamps, m_needs.pictures};
}

wagering::Desk MachineWindow::desk() {
    return wagering::Desk{machine(), m_needs.dialogs, m_needs.showGreeting};
}

void MachineWindow::load() {
    engine::GameState& state = m_needs.state;
    toolkit::Pictures& pictures = m_needs.pictures;
    m_needs.closeGreeting();
    state.ChangingPlayer = engine::kFalse;
    m_form.Label16->setCaption(bestScoreBanner(state));
    state.GameCleared = engine::kFalse;
    // The window opens with no bet placed: coins bet and left unpulled when it last
    // closed were spent then, and must not be pulled again for free.
    state.Bet = 0;
    m_unpulled = {};
    m_form.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);

    // The pictures built into the window.
    m_form.Picture1[0]->setPicture(pictures.builtIn("strip-a"), "strip-a");
    m_form.Picture1[3]->setPicture(pictures.builtIn("strip-b"), "strip-b");
    m_form.Image4->setPicture(pictures.builtIn("bankrupt"), "bankrupt");

    for (std::size_t reel : {1U, 2U}) {
        m_form.Picture1[reel]->setPicture(m_form.Picture1[0]->picture(),
                                          m_form.Picture1[0]->pictureSource());
    }
    state.LampTop = engine::kFalse;
    state.LampCentre = engine::kFalse;
    state.LampBottom = engine::kFalse;
    // Written so that a loan that cannot be compared (not a number) counts as owed.
    if (!(state.LoanOwed <= 0)) {
        state.LoanActive = engine::kTrue;
    }
    state.WinShowing = engine::kFalse;
    m_form.Label11->setCaption(numberForm(state.TotalBets) + " ");
    m_form.Label12->setCaption(numberForm(state.TotalWins) + " ");
    m_form.Label13->setCaption(numberForm(state.LoanOwed) + " ");
    m_form.Label8->setCaption(numberForm(state.Bank));
    m_form.Image1->setLeft(0);
    m_form.Image1->setTop(0);

    const std::pair<toolkit::Control*, const char*> files[] = {
        {m_form.Picture6, "rftg.dat"},    {m_form.Picture2, "rftf.dat"},
        {m_form.Picture5, "rfte.dat"},    {m_form.Picture4, "rftc.dat"},
        {m_form.Picture3, "rftb.dat"},    {m_form.Picture7, "rfta.dat"},
        {m_form.Image2[0], "arrow1.dat"}, {m_form.Image2[1], "arrow1.dat"},
        {m_form.Image2[2], "arrow1.dat"}, {m_form.Image3, "payouts.dat"},
        {m_form.Image1, "rftd.dat"},
    };
    for (const auto& [control, file] : files) {
        loadPicture(pictures, *control, file);
    }

    m_form.move(FrmRuftaSlot::kLeft, FrmRuftaSlot::kTop);
    m_form.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);

    engine::fillReelTop(state);
    m_needs.draws.seedFromClock();
    engine::placeReels(state, m_form);

    if (state.TotalBets >= 1) {
        m_form.Label17->setCaption(wagering::hitRateCaption(state.TotalWins, state.TotalBets));
    }
}

void MachineWindow::resize() {
    if (m_form.windowState() == toolkit::WindowState::Normal) {
        m_form.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);
    }
}

} // namespace ruftaslot::windows
