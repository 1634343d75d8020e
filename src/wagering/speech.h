// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/evaluation.h"
#include "engine/game_state.h"

#include <string>

namespace ruftaslot::wagering {

struct Session;
struct ReelFace;

// What a screen reader is told, made from the game's state, never read back from a
// label: amounts as the labels show them, whole coins or with their half.

// A number of coins: "97", "97.5", "-3".
std::string coinsSaid(double coins);
// "Bank 97", "Bank 97.5"; in whole coins where the bank is shown so (after a bet).
std::string bankSaid(const engine::GameState& state, bool whole = false);
// The debt: "You owe 213", or "No loan" when nothing is owed.
std::string owedSaid(const engine::GameState& state);
// The end of a pull, most important first: the win or "No win" with the bank, the
// hold offer, what each paying line paid, then what the bought lines show.
// "Win 100. Bank 99. Four King on the centre line, 100. Centre: King King King King."
std::string pullSaid(const engine::GameState& state, std::int32_t win,
                     const engine::LineWins& lines, bool holdsOffered, int bet);
// One paying line: "Four King on the centre line, 100", "Cherry on reels 1 and 4 of
// the upper line, 4".
std::string lineWinSaid(const engine::LineWin& line);
// Which reels a pay pattern matches: "four of a kind", "three of a kind", "two of a
// kind" (from reel 1 on), or "reel 1", "reels 1 and 4", "reels 1, 2 and 4".
std::string matchSaid(std::uint8_t pattern);
// What a reel shows: "Upper Ace, centre Jackpot, lower Bar", "Spinning", or "" when
// its stop is unknown.
std::string reelSaid(const ReelFace& face);
// Everything a player sees of the game now: bank, bet, debt, a win being counted,
// the three lines of the reels and the Hold buttons.
std::string statusSaid(const engine::GameState& state, const Session& session);

} // namespace ruftaslot::wagering
