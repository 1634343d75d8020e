// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of play through the machine window's handlers on a manual clock, with
// every coin audited against a ledger after every click, tick and player change.
// RUFTASLOT_AUDIT_PULLS sets the length and RUFTASLOT_AUDIT_SEED the seed.
#include "engine/outcome.h"
#include "support/coin_ledger.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

namespace ruftaslot::testing {
namespace {

// An unset or empty variable gives the fallback; any other text goes through strtoull in base 10,
// so text with no leading digits reads as 0.
std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// A typed answer to the loan office and what it must lend.
struct LoanAnswer {
    // False answers No to the loan question, and nothing is typed.
    bool yes = true;
    // What is typed into the loan dialog when yes is true.
    std::string text;
    // The loan the ledger books for this answer; 0 means the game is expected to lend nothing.
    double amount = 0;
};

class CoinAudit : public GameFixture {
protected:
    // At most this many players on the roster; a new player beyond it replaces one picked at
    // random.
    static constexpr std::size_t kRoster = 12;

    // The player's choices use seed + 1 and the fixture's draws use the seed itself, so the two
    // streams differ yet a run repeats for a given seed.
    CoinAudit() : m_player(fromEnvironment("RUFTASLOT_AUDIT_SEED", 1) + 1) {
        draws.seed(fromEnvironment("RUFTASLOT_AUDIT_SEED", 1));
    }

    // Compares the game with the ledger; remembers the largest difference and the first event that
    // differed.
    bool audit(const char* event) {
        // Counts every audit so the message can say which event first went wrong.
        ++m_events;
        const std::array<std::pair<const char*, double>, 11> differences{{
            {"Bank", state.Bank - m_ledger.bank()},
            {"LoanOwed", state.LoanOwed - m_ledger.loan()},
            {"TotalBets", double(state.TotalBets) - m_ledger.totalBets()},
            {"TotalWins", double(state.TotalWins) - m_ledger.totalWins()},
            {"CycleBets", double(state.CycleBets) - m_ledger.cycleBets},
            {"CyclePaid", double(state.CyclePaid) - m_ledger.cyclePaid},
            {"Bet", double(state.Bet) - m_ledger.bet},
            {"WinAmount", double(state.WinAmount) - m_ledger.pending},
            {"LoanActive", double(state.LoanActive != 0) - m_ledger.loanActive},
            {"TaxPending", double(state.TaxPending != 0) - m_ledger.taxPending},
            {"GameCleared", double(state.GameCleared != 0) - 0.0},
        }};
        // Every field must match exactly, halves of coins included; GameCleared must stay zero for
        // the whole run.
        bool agree = true;
        for (const auto& [field, difference] : differences) {
            if (difference == 0) {
                continue;
            }
            agree = false;
            m_largest = std::max(m_largest, std::fabs(difference));
            // Only the first disagreement is written out; later ones can only raise m_largest.
            if (m_first.empty()) {
                std::ostringstream text;
                text << field << " differs by " << difference << " after " << event << " (event "
                     << m_events << ", pull " << m_pulls << "): game bank " << state.Bank
                     << " loan " << state.LoanOwed << ", ledger bank " << m_ledger.bank()
                     << " loan " << m_ledger.loan();
                m_first = text.str();
            }
        }
        return agree;
    }

    // Answer kinds by pick(100): 8 in 100 say No; 6 type a declined text and lend 0; 18 type a
    // half coin (n = 37 types "36.5" and lends 36.5); 5 go over the limit and lend 200; 4 space
    // out the digits (" 1 2" lends 12); 4 lend a quarter or half coin; 3 add an exponent that is
    // not read ("12e2" lends 12); the rest lend a whole n from 1 to 200.
    LoanAnswer loanAnswer() {
        const int kind = pick(100);
        const int n = 1 + pick(200);
        if (kind < 8) {
            return {false, "", 0};
        }
        if (kind < 14) {
            static const char* const kDeclines[] = {"0", "-25", "abc", "", " ", "-1e999"};
            return {true, kDeclines[pick(6)], 0};
        }
        if (kind < 32) {
            return {true, std::to_string(n - 1) + ".5", std::min(n - 0.5, 200.0)};
        }
        if (kind < 37) {
            static const std::string kOver[] = {"250", std::string(400, '9'), "200.5"};
            return {true, kOver[pick(3)], 200};
        }
        if (kind < 41) {
            std::string spaced;
            for (char c : std::to_string(n)) {
                spaced += ' ';
                spaced += c;
            }
            return {true, spaced, double(n)};
        }
        if (kind < 45) {
            return pick(2) == 0 ? LoanAnswer{true, "0.25", 0.25} : LoanAnswer{true, "0.5", 0.5};
        }
        if (kind < 48) {
            return {true, std::to_string(n) + "e2", double(n)}; // no exponent
        }
        return {true, std::to_string(n), double(n)};
    }

    // Uniform in [0, n - 1] from the player's stream; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_player); }

    // One click of BET or MaxBET; false when the audit failed or the player went bankrupt.
    bool click(bool max) {
        // When the ledger says the player cannot go on, the click must end the stay: the test
        // waits out the game and brings in the next player, and the caller audits afterwards.
        if (m_ledger.insolvent()) {
            max ? maxBet() : bet();
            while (game.busy()) {
                clock.advance(50);
            }
            ++m_bankruptcies;
            changePlayer(true);
            return false;
        }
        // Decisions use whole coins: a bank of 0.5 floors to 0, so BET asks for a loan; MaxBET
        // asks whenever less than one whole coin is left, including a negative bank.
        const double bank = std::floor(m_ledger.bank());
        if (max ? bank < 1 : bank == 0) {
            const LoanAnswer answer = loanAnswer();
            // The answers are queued before the click that raises the loan question and reads
            // them.
            dialogs.answer(answer.yes ? wagering::Answer::Yes : wagering::Answer::No);
            if (answer.yes) {
                dialogs.type(answer.text);
            }
            max ? maxBet() : bet();
            if (answer.amount != 0) {
                m_ledger.lend(answer.amount);
                ++m_loans;
            }
            return audit("a loan");
        }
        if (max) {
            // MaxBET fills the bet up to 9 or takes what the bank holds: with bet 3 and bank 4.5,
            // which floors to 4 and so falls short of the 6 wanted, the unfloored 4.5 goes to
            // topUp.
            double amount = 9 - m_ledger.bet;
            if (bank < amount) {
                amount = m_ledger.bank();
            }
            maxBet();
            m_ledger.topUp(amount);
            return audit("MaxBET");
        }
        bet();
        // The game refuses BET once nine coins are on, so the ledger is left as it is.
        if (m_ledger.bet < 9) {
            m_ledger.betCoin();
        }
        return audit("BET");
    }

    // Counts into the ledger the coins the count-up has moved since the last look.
    void countCoins() {
        // Books one coin per countCoin until the ledger's pending no longer exceeds what the game
        // still has to count.
        while (m_ledger.pending > state.WinAmount && m_ledger.pending > 0) {
            m_ledger.countCoin();
        }
    }

    // Clicks that must change nothing while the reels spin or a win is counted.
    bool poke(const char* event) {
        // Each of the three clicks must be ignored while the game is busy; the audit afterwards
        // checks that nothing moved.
        switch (pick(3)) {
        case 0:
            bet();
            break;
        case 1:
            maxBet();
            break;
        default:
            pull();
            break;
        }
        return audit(event);
    }

    bool pullOnce() {
        // Before the pull, each shown Command2 button is clicked with chance 3 in 10.
        for (std::size_t reel = 0; reel < 4; ++reel) {
            if (shown(machine.Command2[reel]) && pick(10) < 3) {
                machine.Command2[reel]->click();
            }
        }
        // The stake is taken before pullStarts and the pull, so payOf later sees the bet as it
        // stood when the reels started.
        const int stake = m_ledger.bet;
        m_ledger.pullStarts();
        pull();
        ++m_pulls;
        // Advances the manual clock in steps of 50 until the spin ends, with a 1-in-50 chance of a
        // stray click at each step.
        while (game.busy()) {
            if (pick(50) == 0 && !poke("a click during the spin")) {
                return false;
            }
            clock.advance(50);
        }
        // The ledger takes the spin's pay as pending, and the coins the count-up has already moved
        // are booked before the audit.
        m_ledger.spinEnds(payOf(state, stake));
        countCoins();
        if (!audit("the spin")) {
            return false;
        }
        // The count-up lasts while Timer2 has a nonzero interval; each tick is audited after its
        // coins are booked.
        while (machine.Timer2->interval() > 0) {
            if (pick(40) == 0 && !poke("a click during the count-up")) {
                return false;
            }
            if (pick(3000) == 0) {
                // A 1-in-3000 player change cuts the count-up short; changePlayer books the coins
                // counted so far, and the pull ends on that audit.
                changePlayer(false);
                return audit("a player change during the count-up");
            }
            clock.advance(50);
            countCoins();
            if (!audit("a count-up tick")) {
                return false;
            }
        }
        return true;
    }

    static std::string playerName(std::size_t index) { return "Player" + std::to_string(index); }

    // The player leaves through New Player (bankruptcy has closed the window already)
    // and the exit sequence writes the record to the player's file; then another
    // player comes in through the greeting.
    void changePlayer(bool cleared) {
        // After a bankruptcy the window is already closed, so only a voluntary leave answers Yes
        // and uses New Player.
        if (!cleared) {
            dialogs.answer(wagering::Answer::Yes);
            machine.mnunew->trigger();
        }
        countCoins();
        // The record saved for this slot is what the player's next arrival must match.
        m_ledgerRecords[m_current] = m_ledger.leave(cleared);
        addToRun(m_ledger);
        ++m_changes;
        enter(pick(2) == 0);
    }

    // Accept, then Play as a new player (the roster full, one removed for them) or as
    // anyone on the roster; Play reads the records back from the files.
    void enter(bool newPlayer) {
        // Accept on the greeting comes first on both paths.
        greeting.Command1->click();
        if (newPlayer) {
            // A new slot takes the next index, so its name Player<index> matches the file the game
            // will write for it.
            if (m_ledgerRecords.size() < kRoster) {
                m_ledgerRecords.emplace_back();
                m_current = m_ledgerRecords.size() - 1;
            } else {
                // With the roster full, a random player is removed through Command5 after a Yes,
                // and their slot restarts from an empty record.
                m_current = static_cast<std::size_t>(pick(static_cast<int>(kRoster)));
                select(playerName(m_current) + ".rft");
                dialogs.answer(wagering::Answer::Yes);
                greeting.Command5->click();
                m_ledgerRecords[m_current] = CoinLedger::Record{};
            }
            dialogs.type(playerName(m_current));
            greeting.Command4->click();
        } else {
            // Picking an existing player needs a non-empty roster; the run's first call to enter
            // passes true.
            m_current = static_cast<std::size_t>(pick(static_cast<int>(m_ledgerRecords.size())));
        }
        select(playerName(m_current) + ".rft");
        greeting.Command6->click();
        // The ledger takes over the stored record, matching what Play reads back from the file.
        m_ledger.arrive(m_ledgerRecords[m_current]);
    }

    // Adds one stay's flows into m_run; the summary printed at the end comes from these sums.
    void addToRun(const CoinLedger& stay) {
        m_run.lent += stay.lent;
        m_run.staked += stay.staked;
        m_run.returned += stay.returned;
        m_run.paidWhole += stay.paidWhole;
        m_run.halves += stay.halves;
        m_run.taxed += stay.taxed;
        m_run.payOffCut += stay.payOffCut;
        m_run.forgiven += stay.forgiven;
        m_run.roundedBet += stay.roundedBet;
        m_run.savedRounding += stay.savedRounding;
        m_run.wiped += stay.wiped;
        m_run.halfCoinRoundings += stay.halfCoinRoundings;
    }

    std::mt19937_64 m_player;
    CoinLedger m_ledger;
    CoinLedger m_run; // the flows of every stay, summed
    // Indexed by player number: slot i belongs to the file Player<i>.rft.
    std::vector<CoinLedger::Record> m_ledgerRecords;
    std::size_t m_current = 0;
    double m_largest = 0;
    std::string m_first;
    std::uint64_t m_events = 0;
    std::uint64_t m_pulls = 0;
    std::uint64_t m_loans = 0;
    std::uint64_t m_bankruptcies = 0;
    std::uint64_t m_changes = 0;
};

TEST_F(CoinAudit, NoCoinIsMadeOrLostInALongRunOfPlay) {
    // The run ends after this many pulls: 20000 unless RUFTASLOT_AUDIT_PULLS sets another number.
    const std::uint64_t length = fromEnvironment("RUFTASLOT_AUDIT_PULLS", 20000);
    game.start();
    enter(true);
    bool agree = audit("the first load");
    while (agree && m_pulls < length) {
        if (pick(150) == 0) {
            changePlayer(false);
            agree = audit("a player change");
            continue;
        }
        // Bets as a player places them: coin by coin (a tenth refused), at once, or both.
        const int style = pick(10);
        const int coins =
            style < 4 ? 1 + pick(10) : (style < 6 ? 1 + pick(3) : (style < 8 ? 0 : pick(4)));
        bool going = true;
        for (int coin = 0; coin < coins && going; ++coin) {
            going = click(false);
        }
        if (going && style >= 8) {
            going = click(true);
        }
        // Drops answers this round's clicks did not use, so none of them can answer a later
        // dialog.
        dialogs.clear();
        if (!going) {
            // click returns false both on bankruptcy and on a failed audit; a non-empty m_first
            // tells the two apart and ends the run.
            agree = m_first.empty() && audit("a bankruptcy and the next player");
            continue;
        }
        if (m_ledger.bet > 0 && pick(150) == 0) {
            changePlayer(false);
            agree = audit("a player change with coins on the bet");
            continue;
        }
        // A pull needs coins on the bet; with none, the loop goes round again without counting a
        // pull.
        if (m_ledger.bet > 0) {
            agree = pullOnce();
        }
    }
    // The last stay never leaves, so its flows are added here before printing.
    addToRun(m_ledger);
    std::cout << "coin audit: " << m_pulls << " pulls, " << m_events << " audited events, "
              << m_loans << " loans, " << m_bankruptcies << " bankruptcies, " << m_changes
              << " player changes\n"
              << "  coins staked " << m_run.staked << ", given back unpulled " << m_run.returned
              << ", lent " << m_run.lent << ", paid to the bank " << m_run.paidWhole << ", taxed "
              << m_run.taxed << ", split half and half " << m_run.halves << "\n  cut at pay-off "
              << m_run.payOffCut << ", loan forgiven under one coin " << m_run.forgiven
              << ", MaxBET bet rounding " << m_run.roundedBet << ", saving rounding "
              << m_run.savedRounding << ", wiped by bankruptcy " << m_run.wiped
              << "\n  half coins rounded by MaxBET or saving " << m_run.halfCoinRoundings
              << " times\n"
              << "  largest difference " << m_largest << "\n";
    EXPECT_TRUE(m_first.empty()) << m_first;
    EXPECT_EQ(m_largest, 0);
    // Every requested pull must have happened, so a run that stops early also fails.
    EXPECT_EQ(m_pulls, length);
}

} // namespace
} // namespace ruftaslot::testing
