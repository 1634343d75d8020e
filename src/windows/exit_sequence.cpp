#include "windows/machine_window.h"

#include "files/records.h"
#include "wagering/money.h"
#include "windows/file_report.h"

#include <cctype>
#include <string>

namespace ruftaslot::windows {

namespace {

using toolkit::Answer;
using toolkit::Buttons;

std::string upperCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string congratulation(double score) {
    return "You have the Highest Score\r\n"
           "         to date\r\n"
           "--------------------------\r\n"
           "You scored (Less Loans)   \r\n"
           "   " +
           wagering::numberForm(score) + " Coins";
}

} // namespace

void MachineWindow::exitSequence() {
    // A win still being counted belongs to the bank before anything is saved.
    finishCountUp();
    engine::GameState& s = m_needs.state;
    // Coins bet and not pulled go back as the bank paid them (MaxBET may have taken
    // a half coin and rounded the bet), and the counts lose what those bets added.
    s.Bank += m_unpulled.bank;
    engine::addCoins(s.TotalBets, -m_unpulled.totalBets);
    engine::addCoins(s.CycleBets, -m_unpulled.cycleBets);
    m_unpulled = {};
    s.Bet = 0;
    const double score = s.Bank - s.LoanOwed;
    if (score > s.BestScore) {
        sound::startCue(m_needs.devices.MMControl2, sound::Cue::BestScore);
        s.BestScore = engine::roundHalfEven(score);
        s.BestName = upperCase(engine::fixedText(s.PlayerName));
        m_needs.dialogs.message(congratulation(score), "Congratulations", Buttons::Ok);
        sound::stopCue(m_needs.devices.MMControl2);
    }
    s.SavedBank = engine::roundHalfEven(s.Bank);
    s.SavedLoan = engine::roundHalfEven(s.LoanOwed);
    if (s.GameCleared == engine::kTrue) {
        s.SavedBank = 0;
        s.TotalBets = 0;
        s.TotalWins = 0;
        s.SavedLoan = 0;
        s.LoanActive = engine::kFalse;
        s.TaxPending = engine::kFalse;
    }
    if (const auto result = files::writePlayer(m_needs.files, s); !result.ok()) {
        reportFileFailure(m_needs.dialogs, result);
    }
    if (const auto result = files::writeMachine(m_needs.files, s); !result.ok()) {
        reportFileFailure(m_needs.dialogs, result);
    }
    if (s.ChangingPlayer == engine::kFalse) {
        m_needs.screen.endProgram();
    }
}

void MachineWindow::closeForEnd() {
    if (!m_form.loaded()) {
        return;
    }
    if (m_bankruptcy) {
        // The display stops where it is; the player was bankrupt, and is wiped.
        stopPacing();
        m_bankruptcy.reset();
        sound::stopCue(m_needs.devices.MMControl2);
    }
    m_needs.state.ChangingPlayer = engine::kFalse;
    m_form.unload();
}

void MachineWindow::menuExit() {
    if (m_needs.dialogs.message("Are you sure you wish to exit the game?", "Call it a day!",
                                Buttons::YesNo) != Answer::No) {
        m_form.unload();
    }
}

void MachineWindow::menuNewPlayer() {
    if (m_needs.dialogs.message("Are you sure you wish to CHANGE PLAYERS?", "Player change!",
                                Buttons::YesNo) != Answer::No) {
        m_needs.state.ChangingPlayer = engine::kTrue;
        m_needs.showGreeting();
    }
}

} // namespace ruftaslot::windows
