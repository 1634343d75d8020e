// SPDX-License-Identifier: GPL-3.0-or-later
#include "wagering/machine.h"
#include "wagering/money.h"
#include "wagering/speech.h"

#include "engine/pay_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ruftaslot::wagering {

namespace {

const char* const kLimitText =
    "A player file keeps a bank between -2147483648 and 2147483647 coins. This bet, or the "
    "win it could bring, would go past that, so it is not taken.";

constexpr double kLeastBank = std::numeric_limits<std::int32_t>::min();
constexpr double kMostBank = std::numeric_limits<std::int32_t>::max();

// The most one pull can pay: three coins on each of the three lines at the best pay
// a coin can win, doubled where the Double symbol doubles it.
constexpr std::int32_t largestWin() {
    std::int32_t best = 0;
    for (const engine::Evaluator& evaluator : engine::kEvaluators) {
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            const engine::Payout& pay = evaluator.payouts[static_cast<std::size_t>(i)];
            best = std::max(best, pay.base * (pay.pattern == engine::kFourOfAKind ? 1 : 2));
        }
    }
    return best * 9;
}

// Coins on line index (0 centre, 1 upper, 2 lower) of a bet: coin k goes to the line
// at (k - 1) mod 3 of the order centre, upper, lower, which is the order of the arrows.
int coinsOnLine(int bet, int index) { return bet / 3 + (bet % 3 > index ? 1 : 0); }

// count + amount, rounded half to even and stopping at the count's limits as BET's
// coin by coin counting does. The amount is at most nine coins.
std::int32_t addRounded(std::int32_t count, double amount) {
    return engine::roundHalfEven(static_cast<double>(count) + amount);
}

} // namespace

Stake& Stake::operator+=(const Stake& more) {
    bank += more.bank;
    engine::addCoins(totalBets, more.totalBets);
    engine::addCoins(cycleBets, more.cycleBets);
    return *this;
}

Arrow arrowFor(int coins) {
    constexpr Arrow kArrows[] = {Arrow::Dark, Arrow::OneCoin, Arrow::TwoCoins, Arrow::Lit};
    return kArrows[coins < 0 ? 0 : (coins > 3 ? 3 : coins)];
}

void Machine::startBet() {
    MachineView& view = m_session.view;
    view.pullEnabled = true;
    view.winnerCounter = "";
    m_session.counter = 0;
    view.winnerLit = false;
}

// The statistics as a bet writes them; a refused tenth coin writes them with a blank
// after each, and the loan with its fraction.
void Machine::showBetStatistics(bool trailingBlanks) {
    const engine::GameState& s = m_state;
    MachineView& view = m_session.view;
    view.hitRate = hitRateCaption(s.TotalWins, s.TotalBets);
    if (trailingBlanks) {
        view.totalBets = numberForm(s.TotalBets) + " ";
        view.totalWins = numberForm(s.TotalWins) + " ";
        view.loan = numberForm(s.LoanOwed) + " ";
    } else {
        view.totalBets = numberForm(s.TotalBets);
        view.totalWins = numberForm(s.TotalWins);
        view.loan = numberForm(std::floor(s.LoanOwed));
    }
}

bool Machine::refusedAtLimit(Outcome& outcome, double coins) {
    const double after = m_state.Bank - coins;
    if (after >= kLeastBank && after + largestWin() <= kMostBank) {
        return false;
    }
    ask(outcome, Pending::LimitNotice, {.text = kLimitText, .title = "Bank limit"});
    return true;
}

Outcome Machine::BET() {
    Outcome outcome;
    engine::GameState& s = m_state;
    MachineView& view = m_session.view;
    if (playUnderWay()) {
        return outcome;
    }
    if (isInsolvent(s)) {
        bankruptcyBegin(outcome);
        return outcome;
    }
    if (std::floor(s.Bank) == 0) {
        Loan(outcome);
        return outcome;
    }
    if (s.Bet < 9 && refusedAtLimit(outcome, 1)) {
        return outcome;
    }
    s.WinShowing = engine::kFalse;
    if (s.Bet == 0) {
        for (int i = 0; i < 3; ++i) {
            setArrow(i, arrowFor(0));
        }
    }
    startBet();
    const std::int32_t cycleBefore = s.CycleBets;
    const std::int32_t totalBefore = s.TotalBets;
    s.Bet += 1;
    engine::addCoins(s.CycleBets, 1);
    engine::addCoins(s.TotalBets, 1);
    showBetStatistics(false);
    if (s.Bet < 10) {
        s.Bank -= 1;
        view.bank = numberForm(std::floor(s.Bank));
        view.bet = numberForm(s.Bet);
        const int index = (s.Bet - 1) % 3;
        setArrow(index, arrowFor(coinsOnLine(s.Bet, index)));
        m_session.unpulled += Stake{1, s.TotalBets - totalBefore, s.CycleBets - cycleBefore};
        outcome.announcement = betSaid();
        return outcome;
    }
    // The tenth coin is refused: the counts go back, the labels are rewritten.
    s.CycleBets = cycleBefore;
    s.TotalBets = totalBefore;
    s.Bet = 9;
    showBetStatistics(true);
    return outcome;
}

Outcome Machine::MaxBET() {
    Outcome outcome;
    engine::GameState& s = m_state;
    MachineView& view = m_session.view;
    if (playUnderWay()) {
        return outcome;
    }
    // Coins already on the bet stay there: MaxBET adds what tops it up to nine.
    double amount = 9 - s.Bet;
    if (isInsolvent(s)) {
        bankruptcyBegin(outcome);
        return outcome;
    }
    if (std::floor(s.Bank) < 1) {
        Loan(outcome);
        return outcome;
    }
    if (std::floor(s.Bank) < amount) {
        amount = s.Bank;
    }
    if (refusedAtLimit(outcome, amount)) {
        return outcome;
    }
    startBet();
    const std::int32_t totalBefore = s.TotalBets;
    const std::int32_t cycleBefore = s.CycleBets;
    s.TotalBets = addRounded(s.TotalBets, amount);
    s.Bet = addRounded(s.Bet, amount);
    s.Bank -= amount;
    s.CycleBets = addRounded(s.CycleBets, amount);
    showBetStatistics(false);
    view.bank = numberForm(std::floor(s.Bank));
    view.bet = numberForm(s.Bet);
    for (int i = 0; i < 3; ++i) {
        setArrow(i, arrowFor(coinsOnLine(s.Bet, i)));
    }
    s.WinShowing = engine::kFalse;
    m_session.unpulled += Stake{amount, s.TotalBets - totalBefore, s.CycleBets - cycleBefore};
    outcome.announcement = betSaid();
    return outcome;
}

} // namespace ruftaslot::wagering
