#include "windows/game.h"

#include "wagering/money.h"

#include <cctype>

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

void Game::attachExitSequence() {
    m_machine.onUnload = [this] { exitSequence(); };
    m_machine.mnuexit->onClick = [this] { menuExit(); };
    m_machine.mnunew->onClick = [this] { menuNewPlayer(); };
}

void Game::exitSequence() {
    // A win still being counted belongs to the bank before anything is saved.
    finishCountUp();
    engine::GameState& s = m_state;
    // Coins bet and not pulled go back, and so do the counts their bet raised.
    if (s.Bet > 0) {
        s.Bank += s.Bet;
        engine::addCoins(s.TotalBets, -s.Bet);
        engine::addCoins(s.CycleBets, -s.Bet);
        s.Bet = 0;
    }
    const double score = s.Bank - s.LoanOwed;
    if (score > s.BestScore) {
        sound::startCue(m_devices.MMControl2, sound::Cue::BestScore);
        s.BestScore = engine::roundHalfEven(score);
        s.BestName = upperCase(engine::fixedText(s.PlayerName));
        m_dialogs.message(congratulation(score), "Congratulations", Buttons::Ok);
        sound::stopCue(m_devices.MMControl2);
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
    if (const auto result = files::writePlayer(*m_files, s); !result.ok()) {
        reportFileFailure(result);
    }
    if (const auto result = files::writeMachine(*m_files, s); !result.ok()) {
        reportFileFailure(result);
    }
    if (s.ChangingPlayer == engine::kFalse) {
        m_platform.screen.endProgram();
    }
}

bool Game::requestEnd() {
    m_dialogs.decline();
    if (m_platform.screen.ended()) {
        return true;
    }
    if (m_dialogs.boxOpen()) {
        return false;
    }
    if (m_machine.loaded()) {
        if (m_bankruptcy) {
            // The display stops where it is; the player was bankrupt, and is wiped.
            stopPacing();
            m_bankruptcy.reset();
            sound::stopCue(m_devices.MMControl2);
        }
        m_state.ChangingPlayer = engine::kFalse;
        m_machine.unload();
    }
    m_platform.screen.endProgram();
    return true;
}

void Game::menuExit() {
    if (m_dialogs.message("Are you sure you wish to exit the game?", "Call it a day!",
                          Buttons::YesNo) != Answer::No) {
        m_machine.unload();
    }
}

void Game::menuNewPlayer() {
    if (m_dialogs.message("Are you sure you wish to CHANGE PLAYERS?", "Player change!",
                          Buttons::YesNo) != Answer::No) {
        m_state.ChangingPlayer = engine::kTrue;
        m_greeting.show();
    }
}

} // namespace ruftaslot::windows
