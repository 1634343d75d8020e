// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "engine/holds.h"
#include "engine/lamps.h"
#include "engine/pull_core.h"
#include "wagering/machine_view.h"
#include "wagering/outcome.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ruftaslot::wagering {

// What bets took: coins from the bank, and what they added to each count (which
// round on their own when MaxBET takes a half coin). Undone exactly, it gives back
// what the bank paid.
struct Stake {
    double bank = 0;
    std::int32_t totalBets = 0;
    std::int32_t cycleBets = 0;

    Stake& operator+=(const Stake& more);
    friend bool operator==(const Stake&, const Stake&) = default;
};

// A box is open and the rules wait for its answer to go on.
enum class Pending {
    None,
    LoanQuestion,      // "No Money": Yes leads to the terms
    LoanTerms,         // the amount typed
    TaxNotice,         // the count-up has paid the tax
    PaidOff,           // the loan is repaid; the tick goes on
    BankruptStatement, // back to the greeting once read
    Congratulation,    // a new best score on leaving
    ExitQuestion,      // e&Xit: Yes closes the window
    ChangeQuestion,    // New Player: Yes goes back to the greeting
    LimitNotice,       // a bet refused at the limit of the bank's count
};

// The machine window's own state between handlers, beside GameState.
struct Session {
    MachineView view;
    // Coins bet since the last pull, for the exit to give back.
    Stake unpulled;
    // A win is being counted into the bank, a coin a tick (Timer2 runs).
    bool countingUp = false;
    // The winner counter's count.
    double counter = 0;
    // The bankruptcy picture is sliding in.
    bool bankruptcyShowing = false;
    Pending pending = Pending::None;
    // Whether the count-up ran when its box opened, to go on after.
    bool countingBeforeBox = false;
    // What the count-up under way owed when it began, to tell a change of the debt.
    double owedBeforeCount = 0;
    // What a screen reader was told of the last pull.
    std::string lastResult;
};

// The machine window's rules on GameState, the session and the draws. Each action
// changes them and returns what happened for the window to show, with the timers that
// run after it; a box in the outcome waits for answer(). While a box waits every other
// action does nothing.
class Machine {
public:
    Machine(engine::GameState& state, engine::Draws& draws);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    engine::GameState& state() { return m_state; }
    const engine::GameState& state() const { return m_state; }
    const Session& session() const { return m_session; }
    const MachineView& view() const { return m_session.view; }
    engine::Draws& draws() { return *m_draws; }

    // The window's load: the session starts afresh as the window is designed, the
    // bet is 0, the lamps out, the figures and the best score shown, the reels
    // placed on their stops.
    void load();

    // Whether a box waits for its answer.
    bool waiting() const { return m_session.pending != Pending::None; }
    bool spinning() const { return m_pull.has_value() && m_pull->spin() != nullptr; }

    // BET and MaxBET: coins onto the lines, or the loan office or bankruptcy for a
    // player without a whole coin. Nothing while a win is being counted.
    Outcome BET();
    Outcome MaxBET();
    // PULL: on a bet, with nothing under way, the outcome is chosen and the reels
    // start to turn (the pace runs); nothing otherwise.
    Outcome PULL();
    // The pace, `elapsedMs` after the spin or the bankruptcy display began: the spin
    // shows kStepsPerSecond steps a second and, once the reels stand, the end of the
    // pull; the bankruptcy picture moves for kBankruptcyMs, then the statement shows.
    Outcome paceTick(std::int64_t elapsedMs);
    static constexpr int kStepsPerSecond = 160;
    static constexpr std::int64_t kBankruptcyMs = 2000;

    // Hold button i (0 to 3): "Hold" becomes "Held", and back.
    Outcome hold(int index);
    // Timer1: while a win shows, the lit arrows and "Winner" blink in turn.
    Outcome blinkTick();
    // Timer2: one coin of the win counted (see count_up.cpp).
    Outcome countUpTick();

    // The program ends during the bankruptcy display: it stops where it is; the
    // player was bankrupt and is wiped on saving.
    Outcome bankruptcyAbandon();
    // The first steps of every way out: a spin under way runs to its end unseen, a
    // win still counting is counted at once without sounds or boxes, coins bet and
    // not pulled go back, and a new best score is taken and congratulated.
    Outcome closeBegin();

    // e&Xit and New Player: their questions; Yes closes the window (closeWindow) or
    // goes back to the greeting (showGreeting).
    Outcome askExit();
    Outcome askChangePlayer();
    // Said to a screen reader on request: the whole status, and the last pull again.
    Outcome status();
    Outcome repeatResult();

    // The answer to the box the last outcome showed.
    Outcome answer(Answer answer, const std::string& typed = {});

private:
    // "Bet 3. Bank 97."
    std::string betSaid() const;
    // A box waits, or a spin, a count-up or the bankruptcy display is under way: no bet
    // or pull starts.
    bool playUnderWay() const {
        return waiting() || spinning() || m_session.countingUp || m_session.bankruptcyShowing;
    }
    // Refuses, with a box, a bet of `coins` that would take the bank past what a player
    // file can count, or leave no room for the largest win to be counted into it.
    bool refusedAtLimit(Outcome& outcome, double coins);
    void Loan(Outcome& outcome);
    void answerLoan(Outcome& outcome, Pending pending, Answer answer, const std::string& typed);
    bool pullStep();
    Outcome pullFinish();
    bool bankruptcyAdvance(std::int64_t elapsedMs);
    Outcome bankruptcyFinish();
    void startBet();
    void showBetStatistics(bool trailingBlanks);
    void showCountStatistics(bool wholeBank);
    void setArrow(int index, Arrow arrow);
    void pullSettle(Outcome& outcome);
    // The count-up (count_up.cpp).
    void countTick(Outcome& outcome, bool quiet);
    void afterPaidOff(Outcome& outcome);
    void endCountUp(Outcome& outcome);
    void countRestAtOnce(Outcome& outcome);
    void ask(Outcome& outcome, Pending pending, Box box);
    void bankruptcyBegin(Outcome& outcome);
    void showIteration(std::int64_t iteration);

    engine::GameState& m_state;
    engine::Draws* m_draws;
    engine::Lamps m_lamps;
    Session m_session;
    std::optional<engine::PullCore> m_pull;
    // The reels a screen reader was told are spinning and not yet where they stopped.
    std::array<bool, 4> m_undescribed{};
    // The coins of the pull under way, for what is said of it at its end.
    int m_pullBet = 0;
    // The spin's steps shown so far.
    std::int64_t m_stepsShown = 0;
};

// The debt past which a player with less than one whole coin is bankrupt.
inline constexpr double kBankruptDebt = 200;

// Whether the player must be declared bankrupt: owes more than kBankruptDebt and holds
// less than one whole coin.
bool isInsolvent(const engine::GameState& state);

// The arrow of a line for the coins it carries (0 to 3).
Arrow arrowFor(int coins);

// The statement shown when a player goes bankrupt: sixteen lines, each ended by CR LF.
std::string bankruptStatement(double bank, double loanOwed);

// The best score line above the reels.
std::string bestScoreBanner(const engine::GameState& state);

// The records of a way out, once the best score is settled: bank and loan rounded
// into the saved fields, and a bankrupt player wiped.
void prepareRecords(engine::GameState& state);

} // namespace ruftaslot::wagering
