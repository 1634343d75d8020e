// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/reel_strip.h"

#include <array>
#include <cstdint>
#include <string>

namespace ruftaslot::wagering {

inline constexpr const char* kDarkArrow = "arrow1.dat";
inline constexpr const char* kLitArrow = "arrow4.dat";

// Where a picture stands on the machine window, in twips.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

// Everything of the machine window that the rules change, as it is to be shown, by
// the names of the window's controls; the window shows it after every action. It
// starts as the window is designed.
struct MachineView {
    std::string Label3 = "0";  // winner counter
    std::string Label7 = "0";  // bet
    std::string Label8 = "0";  // bank
    std::string Label11 = "0"; // total bets
    std::string Label12 = "0"; // total wins
    std::string Label13 = "0"; // loan
    std::string Label16;       // best score banner
    std::string Label17 = "0"; // hit rate
    // "Winner" in bright green; otherwise in the green of its back, unseen.
    bool winnerLit = false;
    // The arrow picture of each pay line: centre, upper, lower (Image2's order); empty
    // for none.
    std::array<std::string, 3> Image2{};
    bool pullEnabled = false;  // Command1
    bool betEnabled = true;    // Command3
    bool maxBetEnabled = true; // Command5
    // The Hold buttons (Command2): shown or not, each "Held" or "Hold", and each in
    // bold text or not: a click sets the weight, which the end of a pull leaves.
    bool holdsShown = false;
    std::array<bool, 4> held{};
    std::array<bool, 4> holdBold{};
    // The reels (Picture1): the top of each strip picture, and what a screen reader
    // is told each shows.
    bool reelsVisible = true;
    std::array<int, 4> reelTop{engine::kDesignReelTop, engine::kDesignReelTop,
                               engine::kDesignReelTop, engine::kDesignReelTop};
    std::array<std::string, 4> reelDescription{};
    // The bankruptcy picture.
    bool Image4Visible = false;
    Place Image4{1020, 1305, 525, 780};

    friend bool operator==(const MachineView&, const MachineView&) = default;
};

} // namespace ruftaslot::wagering
