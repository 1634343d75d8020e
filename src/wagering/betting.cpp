#include "wagering/betting.h"

#include "forms/frm_ruftaslot.h"
#include "wagering/loan.h"
#include "wagering/money.h"
#include "wagering/statistics.h"

#include <cmath>
#include <cstdint>

namespace ruftaslot::wagering {

namespace {

constexpr toolkit::Color kWinnerHidden{0x008000};

// Arrows in Image2 order (centre, upper, lower); coin k of a bet goes to the line
// at (k - 1) mod 3 of the order centre, upper, lower, which is Image2's order.
void showArrow(Desk& desk, int index, int coins) {
    auto& arrow = *desk.machine.form.Image2[static_cast<std::size_t>(index)];
    const char* file = arrowFor(coins);
    arrow.setPicture(desk.machine.pictures.load(file), file);
}

// Coins on line index (0 centre, 1 upper, 2 lower) of a bet.
int coinsOnLine(int bet, int index) { return bet / 3 + (bet % 3 > index ? 1 : 0); }

void startBet(Desk& desk) {
    forms::FrmRuftaSlot& form = desk.machine.form;
    form.Command1->setEnabled(true);
    form.Label3->setCaption("");
    form.Label2->setForeColor(kWinnerHidden);
}

// count + amount, rounded half to even and wrapping at the 32-bit limit as BET's
// coin by coin counting does. The amount is at most nine coins.
std::int32_t addRounded(std::int32_t count, double amount) {
    const auto sum = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(count) + amount));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

// What a count gained, wrapping as the counts do.
std::int32_t gained(std::int32_t before, std::int32_t after) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(after) -
                                     static_cast<std::uint32_t>(before));
}

bool countUpRunning(const Desk& desk) { return desk.machine.form.Timer2->interval() > 0; }

} // namespace

Stake& Stake::operator+=(const Stake& more) {
    bank += more.bank;
    engine::addCoins(totalBets, more.totalBets);
    engine::addCoins(cycleBets, more.cycleBets);
    return *this;
}

const char* arrowFor(int coins) {
    static const char* const kArrows[] = {"arrow1.dat", "arrow2.dat", "arrow3.dat", "arrow4.dat"};
    return kArrows[coins < 0 ? 0 : (coins > 3 ? 3 : coins)];
}

bool isInsolvent(const engine::GameState& state) {
    return state.LoanOwed > 200 && std::floor(state.Bank) < 1;
}

BetResult BET(Desk& desk) {
    engine::GameState& state = desk.machine.state;
    forms::FrmRuftaSlot& form = desk.machine.form;
    if (countUpRunning(desk)) {
        return {};
    }
    if (isInsolvent(state)) {
        return {true, {}};
    }
    if (std::floor(state.Bank) == 0) {
        Loan(desk);
        return {};
    }
    state.WinShowing = engine::kFalse;
    if (state.Bet == 0) {
        for (int i = 0; i < 3; ++i) {
            showArrow(desk, i, 0);
        }
    }
    startBet(desk);
    state.Bet += 1;
    engine::addCoins(state.CycleBets, 1);
    engine::addCoins(state.TotalBets, 1);
    showBetStatistics(form, state, Trailing::None);
    if (state.Bet < 10) {
        state.Bank -= 1;
        form.Label8->setCaption(numberForm(std::floor(state.Bank)));
        form.Label7->setCaption(numberForm(state.Bet));
        const int index = (state.Bet - 1) % 3;
        showArrow(desk, index, coinsOnLine(state.Bet, index));
        return {false, {1, 1, 1}};
    }
    // The tenth coin is refused: the counts go back, the labels are rewritten.
    engine::addCoins(state.CycleBets, -1);
    engine::addCoins(state.TotalBets, -1);
    state.Bet = 9;
    showBetStatistics(form, state, Trailing::Blank);
    return {};
}

BetResult MaxBET(Desk& desk) {
    engine::GameState& state = desk.machine.state;
    forms::FrmRuftaSlot& form = desk.machine.form;
    if (countUpRunning(desk)) {
        return {};
    }
    // Coins already on the bet stay there: MaxBET adds what tops it up to nine.
    double amount = 9 - state.Bet;
    if (isInsolvent(state)) {
        return {true, {}};
    }
    if (std::floor(state.Bank) < 1) {
        Loan(desk);
        return {};
    }
    if (std::floor(state.Bank) < amount) {
        amount = state.Bank;
    }
    startBet(desk);
    const std::int32_t totalBefore = state.TotalBets;
    const std::int32_t cycleBefore = state.CycleBets;
    state.TotalBets = addRounded(state.TotalBets, amount);
    state.Bet = addRounded(state.Bet, amount);
    state.Bank -= amount;
    state.CycleBets = addRounded(state.CycleBets, amount);
    showBetStatistics(form, state, Trailing::None);
    form.Label8->setCaption(numberForm(std::floor(state.Bank)));
    form.Label7->setCaption(numberForm(state.Bet));
    for (int i = 0; i < 3; ++i) {
        showArrow(desk, i, coinsOnLine(state.Bet, i));
    }
    state.WinShowing = engine::kFalse;
    return {false,
            {amount, gained(totalBefore, state.TotalBets), gained(cycleBefore, state.CycleBets)}};
}

} // namespace ruftaslot::wagering
