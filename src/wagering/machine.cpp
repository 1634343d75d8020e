// SPDX-License-Identifier: GPL-3.0-or-later
#include "wagering/machine.h"

#include "engine/reel_strip.h"
#include "engine/reels.h"
#include "wagering/money.h"
#include "wagering/speech.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace ruftaslot::wagering {

namespace {

using engine::Device;
using engine::kFalse;
using engine::kTrue;
using engine::visibleText;

// The holder's name as the banner shows it: without trailing blanks, and without
// the zero bytes a machine file holds before its first best score.
std::string bannerName(const std::string& bestName) {
    const auto end = bestName.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? std::string() : bestName.substr(0, end + 1);
}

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
           numberForm(score) + " Coins";
}

} // namespace

std::string bestScoreBanner(const engine::GameState& state) {
    return "Best Score   " + visibleText(bannerName(state.BestName)) + " " +
           numberForm(state.BestScore) + " Coins";
}

Machine::Machine(engine::GameState& state, engine::Draws& draws)
    : m_state(state), m_draws(&draws), m_lamps(state) {}

void Machine::load() {
    engine::GameState& s = m_state;
    m_session = Session{};
    m_pull.reset();
    MachineView& view = m_session.view;
    s.ChangingPlayer = kFalse;
    view.bestScore = bestScoreBanner(s);
    s.GameCleared = kFalse;
    // The window opens with no bet placed: coins bet and left unpulled when it last
    // closed were spent then, and must not be pulled again for free.
    s.Bet = 0;
    s.LampTop = kFalse;
    s.LampCentre = kFalse;
    s.LampBottom = kFalse;
    // Written so that a loan that cannot be compared (not a number) counts as owed.
    if (!(s.LoanOwed <= 0)) {
        s.LoanActive = kTrue;
    }
    s.WinShowing = kFalse;
    view.totalBets = numberForm(s.TotalBets) + " ";
    view.totalWins = numberForm(s.TotalWins) + " ";
    view.loan = numberForm(s.LoanOwed) + " ";
    view.bank = numberForm(s.Bank);
    view.arrows = {Arrow::Dark, Arrow::Dark, Arrow::Dark};
    engine::fillReelTop(s);
    // A stop outside 0..37 is not placed: the picture stays where it was.
    view.reelTop = engine::placedTops(s, view.reelTop);
    for (int reel = 1; reel <= 4; ++reel) {
        if (engine::isStop(s.stop(reel))) {
            view.reels[static_cast<std::size_t>(reel - 1)] = {
                ReelFace::Shows::Symbols, engine::reelSymbols(reel, s.stop(reel))};
        }
    }
    if (s.TotalBets >= 1) {
        view.hitRate = hitRateCaption(s.TotalWins, s.TotalBets);
    }
}

void Machine::setArrow(int index, Arrow arrow) {
    m_session.view.arrows[static_cast<std::size_t>(index)] = arrow;
}

Outcome Machine::PULL() {
    Outcome outcome;
    if (playUnderWay() || !engine::PullCore::betPlaced(m_state)) {
        return outcome;
    }
    MachineView& view = m_session.view;
    m_session.unpulled = {};
    outcome.play(engine::Cue::Spin);
    engine::HeldReels held{};
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i] = view.holdsShown && view.held[i];
    }
    m_pullBet = m_state.Bet;
    m_pull.emplace(m_state, *m_draws, m_lamps);
    m_pull->begin(held);
    view.arrows = {Arrow::Dark, Arrow::Dark, Arrow::Dark};
    m_pull->startSpin(view.reelTop);
    for (std::size_t i = 0; i < held.size(); ++i) {
        m_undescribed[i] = !held[i];
        if (!held[i]) {
            view.reels[i] = {ReelFace::Shows::Spinning, {}};
        }
    }
    m_stepsShown = 0;
    return outcome;
}

Outcome Machine::paceTick(std::int64_t elapsedMs) {
    if (spinning()) {
        const std::int64_t due = elapsedMs * kStepsPerSecond / 1000;
        bool ended = false;
        while (m_stepsShown < due && !ended) {
            ended = pullStep();
            ++m_stepsShown;
        }
        return ended ? pullFinish() : Outcome{};
    }
    if (m_session.bankruptcyShowing && bankruptcyAdvance(elapsedMs)) {
        return bankruptcyFinish();
    }
    return {};
}

bool Machine::pullStep() {
    if (!spinning()) {
        return true;
    }
    engine::Spin& spin = *m_pull->spin();
    const bool ended = spin.step();
    MachineView& view = m_session.view;
    view.reelTop = spin.tops();
    for (std::size_t i = 0; i < m_undescribed.size(); ++i) {
        const int reel = static_cast<int>(i) + 1;
        if (m_undescribed[i] && spin.stopped(reel)) {
            m_undescribed[i] = false;
            view.reels[i] = {ReelFace::Shows::Symbols,
                             engine::reelSymbols(reel, m_state.stop(reel))};
        }
    }
    return ended;
}

Outcome Machine::pullFinish() {
    Outcome outcome;
    if (!m_pull) {
        return outcome;
    }
    MachineView& view = m_session.view;
    outcome.stop(Device::MMControl2);
    const engine::PullResult& result = m_pull->finish();
    for (int i = 0; i < result.lines.count; ++i) {
        setArrow(engine::arrowIndex(result.lines.lines[static_cast<std::size_t>(i)].line),
                 Arrow::Lit);
    }
    if (result.win > 0) {
        if (result.tune) {
            outcome.play(*result.tune);
        }
        outcome.play(engine::Cue::Drop);
        // BET and MaxBET rest from here to the last coin, so no bet or pull can
        // start under the count-up.
        view.betEnabled = false;
        view.maxBetEnabled = false;
        m_session.countingUp = true;
        m_session.owedBeforeCount = m_state.LoanOwed;
    }
    view.bet = " 0";
    view.held = {};
    view.holdsShown = result.holdsOffered;
    view.pullEnabled = false;
    m_pull.reset();
    m_session.lastResult =
        pullSaid(m_state, result.win, result.lines, result.holdsOffered, m_pullBet);
    outcome.announcement = m_session.lastResult;
    return outcome;
}

void Machine::pullSettle(Outcome& outcome) {
    if (!spinning()) {
        return;
    }
    // Run to the end, not skipped: the spin takes its braking draws as a shown one does.
    engine::Spin& spin = *m_pull->spin();
    while (!spin.step()) {
    }
    outcome.stop(Device::MMControl2);
    m_pull->finish();
    m_pull.reset();
}

Outcome Machine::hold(int index) {
    Outcome outcome;
    if (index < 0 || index > 3 || waiting()) {
        return outcome;
    }
    const auto i = static_cast<std::size_t>(index);
    MachineView& view = m_session.view;
    view.held[i] = !view.held[i];
    // The window's own font is not bold: "Held" shows bold, "Hold" regular.
    view.holdBold[i] = view.held[i];
    outcome.announcement =
        "Reel " + std::to_string(index + 1) + (view.held[i] ? " held." : " not held.");
    return outcome;
}

std::string Machine::betSaid() const {
    return "Bet " + std::to_string(m_state.Bet) + ". " + bankSaid(m_state, true) + ".";
}

Outcome Machine::status() {
    Outcome outcome;
    if (!waiting()) {
        outcome.announcement = statusSaid(m_state, m_session);
    }
    return outcome;
}

Outcome Machine::repeatResult() {
    Outcome outcome;
    if (!waiting()) {
        outcome.announcement = m_session.lastResult.empty() ? "No pull yet." : m_session.lastResult;
    }
    return outcome;
}

Outcome Machine::askExit() {
    Outcome outcome;
    if (!waiting()) {
        ask(outcome, Pending::ExitQuestion,
            {.text = "Are you sure you wish to exit the game?",
             .title = "Call it a day!",
             .buttons = Buttons::YesNo});
    }
    return outcome;
}

Outcome Machine::askChangePlayer() {
    Outcome outcome;
    if (!waiting()) {
        ask(outcome, Pending::ChangeQuestion,
            {.text = "Are you sure you wish to CHANGE PLAYERS?",
             .title = "Player change!",
             .buttons = Buttons::YesNo});
    }
    return outcome;
}

Outcome Machine::blinkTick() {
    engine::GameState& s = m_state;
    if (s.WinShowing != kTrue) {
        return {};
    }
    const Arrow arrow = s.BlinkPhase ? Arrow::Lit : Arrow::Dark;
    for (engine::PayLine line :
         {engine::PayLine::Upper, engine::PayLine::Centre, engine::PayLine::Lower}) {
        if (m_lamps.flag(line) != kFalse) {
            setArrow(engine::arrowIndex(line), arrow);
        }
    }
    m_session.view.winnerLit = !s.BlinkPhase;
    s.BlinkPhase = !s.BlinkPhase;
    return {};
}

void Machine::ask(Outcome& outcome, Pending pending, Box box) {
    m_session.pending = pending;
    outcome.box = std::move(box);
}

Outcome Machine::closeBegin() {
    Outcome outcome;
    // A win still being counted belongs to the bank before anything is saved.
    pullSettle(outcome);
    countRestAtOnce(outcome);
    engine::GameState& s = m_state;
    // Coins bet and not pulled go back as the bank paid them (MaxBET may have taken
    // a half coin and rounded the bet), and the counts lose what those bets added.
    s.Bank += m_session.unpulled.bank;
    engine::addCoins(s.TotalBets, -m_session.unpulled.totalBets);
    engine::addCoins(s.CycleBets, -m_session.unpulled.cycleBets);
    m_session.unpulled = {};
    s.Bet = 0;
    // A score beyond what the best score's field holds counts as its limit, so the
    // score shown is the score stored.
    const double score =
        std::clamp(s.Bank - s.LoanOwed, double{std::numeric_limits<std::int32_t>::min()},
                   double{std::numeric_limits<std::int32_t>::max()});
    if (score > s.BestScore) {
        outcome.play(engine::Cue::BestScore);
        s.BestScore = engine::roundHalfEven(score);
        s.BestName = upperCase(engine::fixedText(s.PlayerName));
        ask(outcome, Pending::Congratulation,
            {.text = congratulation(score), .title = "Congratulations"});
    }
    return outcome;
}

void prepareRecords(engine::GameState& s) {
    s.SavedBank = engine::roundHalfEven(s.Bank);
    s.SavedLoan = engine::roundHalfEven(s.LoanOwed);
    if (s.GameCleared == kTrue) {
        s.SavedBank = 0;
        s.TotalBets = 0;
        s.TotalWins = 0;
        s.SavedLoan = 0;
        s.LoanActive = kFalse;
        s.TaxPending = kFalse;
    }
}

Outcome Machine::answer(Answer answer, const std::string& typed) {
    Outcome outcome;
    const Pending pending = m_session.pending;
    m_session.pending = Pending::None;
    switch (pending) {
    case Pending::None:
        break;
    case Pending::LoanQuestion:
    case Pending::LoanTerms:
        answerLoan(outcome, pending, answer, typed);
        break;
    case Pending::TaxNotice:
    case Pending::PaidOff:
        // The count-up goes on where the box stopped it.
        if (m_session.countingBeforeBox && m_state.WinAmount > 0) {
            m_session.countingUp = true;
        }
        if (pending == Pending::PaidOff) {
            afterPaidOff(outcome);
        }
        break;
    case Pending::BankruptStatement:
        outcome.stop(Device::MMControl2);
        m_session.view.reelsVisible = true;
        m_state.ChangingPlayer = kTrue;
        outcome.showGreeting = true;
        break;
    case Pending::Congratulation:
        outcome.stop(Device::MMControl2);
        break;
    case Pending::ExitQuestion:
        // Unless the answer is No: a box closed otherwise leaves too.
        outcome.closeWindow = answer != Answer::No;
        break;
    case Pending::ChangeQuestion:
        if (answer != Answer::No) {
            m_state.ChangingPlayer = kTrue;
            outcome.showGreeting = true;
        }
        break;
    case Pending::LimitNotice:
        break;
    }
    return outcome;
}

} // namespace ruftaslot::wagering
