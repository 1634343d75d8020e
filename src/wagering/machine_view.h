// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/reel_strip.h"
#include "engine/symbols.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ruftaslot::wagering {

// A pay line's arrow: dark, its lamps for one to three coins on the line, or lit as a
// paying line; Unset before the window's load gives it a picture.
enum class Arrow { Unset, Dark, OneCoin, TwoCoins, Lit };

// What a reel shows through the window: its three symbols, upper to lower, once it
// stands on a stop; nothing known while it spins or when its stop is damaged.
struct ReelFace {
    enum class Shows { Unknown, Spinning, Symbols };
    Shows shows = Shows::Unknown;
    std::array<engine::Symbol, 3> symbols{};
    friend bool operator==(const ReelFace&, const ReelFace&) = default;
};

// Where a picture stands on the machine window, in twips.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

// Everything of the machine window that the rules change, as the game speaks of it;
// the window maps it to its controls, pictures and places after every action. It
// starts as the window is designed. Figures are the texts their labels show.
struct MachineView {
    std::string winnerCounter = "0";
    std::string bet = "0";
    std::string bank = "0";
    std::string totalBets = "0";
    std::string totalWins = "0";
    std::string loan = "0";
    std::string bestScore;
    std::string hitRate = "0";
    // "Winner" in bright green; otherwise in the green of its back, unseen.
    bool winnerLit = false;
    // The pay lines' arrows: centre, upper, lower.
    std::array<Arrow, 3> arrows{};
    bool pullEnabled = false;
    bool betEnabled = true;
    bool maxBetEnabled = true;
    // The Hold buttons: shown or not, each "Held" or "Hold", and each in bold text or
    // not: a click sets the weight, which the end of a pull leaves.
    bool holdsShown = false;
    std::array<bool, 4> held{};
    std::array<bool, 4> holdBold{};
    // The reels: the top of each strip picture, in twips, and what each shows.
    bool reelsVisible = true;
    std::array<int, 4> reelTop{engine::kDesignReelTop, engine::kDesignReelTop,
                               engine::kDesignReelTop, engine::kDesignReelTop};
    std::array<ReelFace, 4> reels{};
    // The bankruptcy picture: shown or not, and where once it moves (none: as designed).
    bool bankruptcyShown = false;
    std::optional<Place> bankruptcyPlace;

    friend bool operator==(const MachineView&, const MachineView&) = default;
};

} // namespace ruftaslot::wagering
