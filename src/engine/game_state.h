// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace ruftaslot::engine {

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;
inline constexpr int kStops = 38;
inline constexpr int kWinKinds = 20;
inline constexpr std::size_t kNameLength = 15;

// Everything the running program knows of the machine and the current player.
// One instance lives for the whole run; every handler works on it directly.
// At start every number is 0, every flag false and each fixed text 15 zero bytes.
struct GameState {
    // Reels
    std::int16_t ReelStop1 = 0;
    std::int16_t ReelStop2 = 0;
    std::int16_t ReelStop3 = 0;
    std::int16_t ReelStop4 = 0;
    std::array<std::int32_t, kStops> ReelTop{};

    // The pull
    std::int32_t Bet = 0;
    std::int32_t WinAmount = 0;
    std::int32_t LineMultiplier = 0;
    std::int16_t WinShowing = kFalse;
    std::int16_t LampTop = kFalse;
    std::int16_t LampCentre = kFalse;
    std::int16_t LampBottom = kFalse;
    bool BlinkPhase = false;

    // The player
    std::string PlayerName = std::string(kNameLength, '\0');
    std::string PlayerFile;
    double Bank = 0;
    std::int32_t SavedBank = 0;
    double LoanOwed = 0;
    std::int32_t SavedLoan = 0;
    std::int16_t LoanActive = kFalse;
    std::int16_t TaxPending = kFalse;
    std::int32_t TotalBets = 0;
    std::int32_t TotalWins = 0;

    // The machine
    std::int32_t CycleBets = 0;
    std::int32_t CyclePaid = 0;
    std::array<std::int16_t, kWinKinds> Quota{};
    std::array<std::int16_t, kWinKinds> QuotaCopy{};
    std::string BestName = std::string(kNameLength, '\0');
    std::int32_t BestScore = 0;
    std::int16_t GameCleared = kFalse;
    std::int16_t ChangingPlayer = kFalse;

    // Stop of reel n, 1 to 4.
    std::int16_t& stop(int reel) {
        return reel == 1 ? ReelStop1 : reel == 2 ? ReelStop2 : reel == 3 ? ReelStop3 : ReelStop4;
    }
    std::int16_t stop(int reel) const { return const_cast<GameState&>(*this).stop(reel); }
};

// The first 15 bytes of a text, fewer where the 15th byte would split a UTF-8
// character.
std::string cutText(const std::string& text);

// A fixed text of 15 bytes: cut as cutText does, then filled out with blanks.
std::string fixedText(const std::string& text);

// Adds coins to a 32-bit count, stopping at the count's limits: a count read from a
// damaged file near a limit stays there instead of wrapping round to the other end.
constexpr void addCoins(std::int32_t& count, std::int32_t coins) {
    std::int32_t sum = 0;
    if (__builtin_add_overflow(count, coins, &sum)) {
        sum = coins > 0 ? std::numeric_limits<std::int32_t>::max()
                        : std::numeric_limits<std::int32_t>::min();
    }
    count = sum;
}

// Counts a win kind off a quota, which stops at its lowest value.
constexpr void countOff(std::int16_t& quota) {
    if (quota > std::numeric_limits<std::int16_t>::min()) {
        quota = static_cast<std::int16_t>(quota - 1);
    }
}

// A text from a file or a file name as it is safe to show: every control character
// (C0, DEL, C1) and every character that reorders text (bidirectional marks,
// embeddings, overrides and isolates) becomes "?", so a crafted name can neither
// break a line nor show reversed. Other bytes stay as they are.
std::string visibleText(const std::string& text);

// A double stored into a whole-number field: nearest whole number, halves to even.
std::int32_t roundHalfEven(double value);

} // namespace ruftaslot::engine
