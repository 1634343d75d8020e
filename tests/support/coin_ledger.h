// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "engine/lamps.h"

#include <cmath>
#include <cstdint>

namespace ruftaslot::testing {

// A ledger of every coin of one player's stay at the machine, kept apart from the
// game: the bank and the loan are not stored but summed from the flows that moved
// them (lent, staked, paid, taxed, repaid by halves, cut or forgiven at a pay-off,
// rounded), so a coin made or lost anywhere shows as a difference.
class CoinLedger {
public:
    // Nearest whole number, halves to even, worked out without the game's helper.
    static double halfEven(double value) {
        const double down = std::floor(value);
        const double rest = value - down;
        if (rest != 0.5) {
            return rest < 0.5 ? down : down + 1;
        }
        return std::fmod(down, 2) == 0 ? down : down + 1;
    }

    // What the player brings: the record read at Play.
    struct Record {
        double bank = 0;
        double loan = 0;
        bool loanActive = false;
        bool taxPending = false;
        std::int32_t totalBets = 0;
        std::int32_t totalWins = 0;
    };

    // A player arrives: the flows start again, the machine's cycle goes on.
    void arrive(const Record& record) {
        const std::int32_t keptCycleBets = cycleBets;
        const std::int32_t keptCyclePaid = cyclePaid;
        *this = CoinLedger{};
        cycleBets = keptCycleBets;
        cyclePaid = keptCyclePaid;
        m_opening = record;
        // The machine window's load: a loan still owed is active again.
        loanActive = record.loanActive || record.loan > 0;
        taxPending = record.taxPending;
    }

    double bank() const {
        return m_opening.bank + lent - staked + returned + paidWhole + 0.5 * halves - payOffCut;
    }
    double loan() const { return m_opening.loan + lent - 0.5 * halves - forgiven; }
    std::int32_t totalBets() const {
        return m_opening.totalBets +
               static_cast<std::int32_t>(std::llround(staked - returned + roundedTotalBets));
    }
    std::int32_t totalWins() const {
        return m_opening.totalWins +
               static_cast<std::int32_t>(std::llround(taxed + paidWhole + halves));
    }
    bool insolvent() const { return loan() > 200 && std::floor(bank()) < 1; }

    void betCoin() {
        staked += 1;
        bet += 1;
        cycleBets += 1;
        unpulledStake += 1;
        unpulledCycleBets += 1;
    }
    // MaxBET's top-up: the bank pays the exact amount, each counter rounds on its own.
    void topUp(double amount) {
        const double totalBefore = totalBets();
        staked += amount;
        const double newBet = halfEven(bet + amount);
        const double totalRounding = halfEven(totalBefore + amount) - (totalBefore + amount);
        roundedTotalBets += totalRounding;
        unpulledStake += amount;
        unpulledTotalRounding += totalRounding;
        roundedBet += (newBet - bet) - amount;
        const double newCycle = halfEven(cycleBets + amount);
        roundedCycleBets += (newCycle - cycleBets) - amount;
        if (newBet - bet != amount || newCycle - cycleBets != amount) {
            ++halfCoinRoundings;
        }
        bet = static_cast<std::int32_t>(newBet);
        unpulledCycleBets += static_cast<std::int32_t>(newCycle) - cycleBets;
        cycleBets = static_cast<std::int32_t>(newCycle);
    }
    void lend(double amount) {
        lent += amount;
        loanActive = taxPending = true;
    }
    // A pull starts: what was staked is spent; past 9000 coins the payout cycle
    // begins again.
    void pullStarts() {
        unpulledStake = 0;
        unpulledTotalRounding = 0;
        unpulledCycleBets = 0;
        if (cycleBets > 9000) {
            cycleBets = 0;
            cyclePaid = 0;
        }
    }
    // The reels stop: the bet is spent, the win waits to be counted.
    void spinEnds(std::int32_t win) {
        bet = 0;
        pending = win;
        cyclePaid += win;
    }
    // One coin of the win counted: tax, the bank, or half to the bank and half off the loan.
    void countCoin() {
        --pending;
        if (taxPending) {
            taxed += 1;
            if (pending == 0) {
                taxPending = false;
            }
            return;
        }
        if (!loanActive) {
            paidWhole += 1;
            return;
        }
        halves += 1;
        if (loan() < 1) {
            forgiven += loan();
            loanActive = taxPending = false;
            payOffCut += bank() - std::floor(bank());
        }
    }
    // The record the exit sequence writes: what the bank paid for coins bet and not
    // pulled back in the bank, and what those bets added taken off the counts, then
    // bank and loan rounded to whole coins, or all zero for a bankrupt player.
    Record leave(bool cleared) {
        returned += unpulledStake;
        roundedTotalBets -= unpulledTotalRounding;
        cycleBets -= unpulledCycleBets;
        bet = 0;
        unpulledStake = 0;
        unpulledTotalRounding = 0;
        unpulledCycleBets = 0;
        Record saved;
        if (cleared) {
            wiped += bank();
            return saved;
        }
        saved.bank = halfEven(bank());
        saved.loan = halfEven(loan());
        savedRounding += (saved.bank - bank()) + (saved.loan - loan());
        if (saved.bank != bank() || saved.loan != loan()) {
            ++halfCoinRoundings;
        }
        saved.loanActive = loanActive;
        saved.taxPending = taxPending;
        saved.totalBets = totalBets();
        saved.totalWins = totalWins();
        return saved;
    }

    // Coins on the bet and in the count-up, and the machine's payout cycle.
    std::int32_t bet = 0;
    std::int32_t pending = 0;
    std::int32_t cycleBets = 0;
    std::int32_t cyclePaid = 0;
    bool loanActive = false;
    bool taxPending = false;

    // The flows of this stay.
    double lent = 0;
    double staked = 0;
    double returned = 0; // bet and not pulled when the window closed
    // Since the last pull: what the bank paid, and what the bets added to the counts.
    double unpulledStake = 0;
    double unpulledTotalRounding = 0;
    std::int32_t unpulledCycleBets = 0;
    double paidWhole = 0;
    double halves = 0;
    double taxed = 0;
    double payOffCut = 0;
    double forgiven = 0;
    double roundedBet = 0;
    double roundedTotalBets = 0;
    double roundedCycleBets = 0;
    double savedRounding = 0;
    double wiped = 0;
    std::uint64_t halfCoinRoundings = 0;

private:
    Record m_opening;
};

// What the stops a pull left pay for a bet: the game's own evaluators run again on
// a fresh state, so this checks the pull's bookkeeping (its bet, trial and forced
// win handling), not the pay rules themselves.
inline std::int32_t payOf(const engine::GameState& after, int bet) {
    engine::GameState copy;
    for (int reel = 1; reel <= 4; ++reel) {
        copy.stop(reel) = after.stop(reel);
    }
    copy.Bet = bet;
    engine::Lamps lamps(copy);
    engine::runEvaluators(copy, lamps);
    return copy.WinAmount;
}

} // namespace ruftaslot::testing
