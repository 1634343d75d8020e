#include "windows/game.h"

#include "engine/reels.h"
#include "wagering/money.h"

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

void Game::attachMachineWindow() {
    m_machine.onLoad = [this] { machineLoad(); };
    m_machine.onResize = [this] { machineResize(); };
}

void Game::machineLoad() {
    auto& pictures = m_platform.pictures;
    m_greeting.unload();
    m_state.ChangingPlayer = engine::kFalse;
    m_machine.Label16->setCaption(bestScoreBanner(m_state));
    m_state.GameCleared = engine::kFalse;
    // The window opens with no bet placed: coins bet and left unpulled when it last
    // closed were spent then, and must not be pulled again for free.
    m_state.Bet = 0;
    m_machine.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);

    // The pictures built into the window.
    m_machine.Picture1[0]->setPicture(pictures.builtIn("strip-a"), "strip-a");
    m_machine.Picture1[3]->setPicture(pictures.builtIn("strip-b"), "strip-b");
    m_machine.Image4->setPicture(pictures.builtIn("bankrupt"), "bankrupt");

    for (std::size_t reel : {1U, 2U}) {
        m_machine.Picture1[reel]->setPicture(m_machine.Picture1[0]->picture(),
                                             m_machine.Picture1[0]->pictureSource());
    }
    m_state.LampTop = engine::kFalse;
    m_state.LampCentre = engine::kFalse;
    m_state.LampBottom = engine::kFalse;
    // Written so that a loan that cannot be compared (not a number) counts as owed.
    if (!(m_state.LoanOwed <= 0)) {
        m_state.LoanActive = engine::kTrue;
    }
    m_state.WinShowing = engine::kFalse;
    m_machine.Label11->setCaption(numberForm(m_state.TotalBets) + " ");
    m_machine.Label12->setCaption(numberForm(m_state.TotalWins) + " ");
    m_machine.Label13->setCaption(numberForm(m_state.LoanOwed) + " ");
    m_machine.Label8->setCaption(numberForm(m_state.Bank));
    m_machine.Image1->setLeft(0);
    m_machine.Image1->setTop(0);

    const std::pair<toolkit::Control*, const char*> files[] = {
        {m_machine.Picture6, "rftg.dat"},    {m_machine.Picture2, "rftf.dat"},
        {m_machine.Picture5, "rfte.dat"},    {m_machine.Picture4, "rftc.dat"},
        {m_machine.Picture3, "rftb.dat"},    {m_machine.Picture7, "rfta.dat"},
        {m_machine.Image2[0], "arrow1.dat"}, {m_machine.Image2[1], "arrow1.dat"},
        {m_machine.Image2[2], "arrow1.dat"}, {m_machine.Image3, "payouts.dat"},
        {m_machine.Image1, "rftd.dat"},
    };
    for (const auto& [control, file] : files) {
        loadPicture(pictures, *control, file);
    }

    m_machine.move(FrmRuftaSlot::kLeft, FrmRuftaSlot::kTop);
    m_machine.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);

    engine::fillReelTop(m_state);
    m_programDraws.seed(engine::MersenneDraws::clockSeed());
    engine::placeReels(m_state, m_machine);

    if (m_state.TotalBets >= 1) {
        m_machine.Label17->setCaption(
            wagering::hitRateCaption(m_state.TotalWins, m_state.TotalBets));
    }
}

void Game::machineResize() {
    if (m_machine.windowState() == toolkit::WindowState::Normal) {
        m_machine.resize(FrmRuftaSlot::kWidth, FrmRuftaSlot::kHeight);
    }
}

} // namespace ruftaslot::windows
