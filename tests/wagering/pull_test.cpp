// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pull_core.h"
#include "engine/reel_strip.h"
#include "engine/reels.h"
#include "sound/cues.h"
#include "support/core_game.h"
#include "wagering/speech.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruftaslot::testing {
namespace {

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Pull : public ::testing::Test, public CoreGame {
protected:
    // The reels stand on these stops as the window opens.
    void loadAt(std::array<int, 4> stops) {
        for (int reel = 1; reel <= 4; ++reel) {
            state.stop(reel) = static_cast<std::int16_t>(stops[static_cast<std::size_t>(reel - 1)]);
        }
        load();
    }
    void holdAll() {
        for (int i = 0; i < 4; ++i) {
            hold(i);
        }
    }
    // The spin to its end, with every top reel `reel` took on the way (from where it
    // stood), and the end of the pull.
    std::vector<int> spinRecording(int reel) {
        const auto index = static_cast<std::size_t>(reel - 1);
        std::vector<int> tops = {view().reelTop[index]};
        bool ended = false;
        while (!ended) {
            ended = step();
            if (tops.back() != view().reelTop[index]) {
                tops.push_back(view().reelTop[index]);
            }
        }
        return tops;
    }
    static std::array<int, 4> topsAt(std::array<int, 4> stops) {
        std::array<int, 4> tops{};
        for (std::size_t i = 0; i < 4; ++i) {
            tops[i] = engine::kReelTop[static_cast<std::size_t>(stops[i])];
        }
        return tops;
    }
};

TEST_F(Pull, NoBetNoPull) {
    load();
    EXPECT_FALSE(pull());
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(machine.spinning());
}

TEST_F(Pull, LosingPullSpinsOntoTheChosenStops) {
    state.Bank = 10;
    state.CycleBets = 4; // outside bet 1's window once this coin counts
    loadAt({0, 0, 0, 0});
    replay(landingOn({3, 10, 20, 30}) + std::vector<double>{u(4, 12)});
    bet();
    ASSERT_TRUE(startPull());
    EXPECT_TRUE(machine.spinning());
    EXPECT_EQ(wagering::reelSaid(view().reels[2]), engine::kSpinningDescription);
    bet(); // no press counts while the reels spin
    EXPECT_EQ(state.Bet, 1);
    EXPECT_FALSE(startPull());
    const std::vector<int> reel4 = spinRecording(4);
    EXPECT_EQ(draws.remaining(), 0U);
    EXPECT_EQ(view().reelTop, topsAt({3, 10, 20, 30}));
    // Each reel, once stopped, tells a screen reader what it shows.
    EXPECT_EQ(wagering::reelSaid(view().reels[0]), "Upper Queen, centre Light, lower Grape");
    EXPECT_EQ(wagering::reelSaid(view().reels[3]), engine::reelDescription(4, 30));
    EXPECT_EQ(state.WinAmount, 0);
    EXPECT_EQ(state.Bet, 0);
    EXPECT_EQ(view().bet, " 0");
    EXPECT_FALSE(view().pullEnabled);
    EXPECT_FALSE(machine.spinning());
    EXPECT_FALSE(countingUp());
    for (const auto& arrow : view().arrows) {
        EXPECT_EQ(arrow, wagering::Arrow::Dark);
    }
    EXPECT_EQ(state.LampTop | state.LampCentre | state.LampBottom, 0);
    // The offer draw was 4, below 5: all four offered.
    EXPECT_TRUE(view().holdsShown);
    EXPECT_EQ(view().held, (std::array<bool, 4>{}));
    // Reel 4 ran down, then back up in its last lap; lap jumps are far longer.
    int down = 0;
    int up = 0;
    bool upBeforeDown = false;
    for (std::size_t i = 1; i < reel4.size(); ++i) {
        const int move = reel4[i] - reel4[i - 1];
        if (move > 0 && move <= 737) {
            ++down;
            upBeforeDown = upBeforeDown || up > 0;
        } else if (move < 0 && move >= -500) {
            ++up;
        }
    }
    EXPECT_GT(down, 0);
    EXPECT_GT(up, 0);
    EXPECT_FALSE(upBeforeDown);
    EXPECT_EQ(sounds(engine::Device::MMControl2),
              (std::vector<std::string>{"play reel.wav 0", "stop"}));
    EXPECT_TRUE(sounds(engine::Device::MMControl1).empty());
}

// A losing one-coin pull leaves four Kings on the upper line, which the centre line
// alone does not pay; held, they pay on the nine coins bet next.
TEST_F(Pull, AllReelsHeldStandStillAndPayOnTheNewBet) {
    state.Bank = 20;
    load();
    offerHolds({18, 9, 34, 14});
    ASSERT_EQ(state.WinAmount, 0);
    holdAll();
    const double bank = state.Bank;
    const std::int32_t cyclePaid = state.CyclePaid;
    clear();
    replay(braking());
    maxBet();
    ASSERT_TRUE(startPull());
    EXPECT_TRUE(step()) << "one step ends a spin of held reels";
    EXPECT_EQ(view().reelTop, topsAt({18, 9, 34, 14}));
    // Three coins on the upper line, 100 a coin.
    EXPECT_EQ(state.WinAmount, 300);
    EXPECT_EQ(state.CyclePaid, cyclePaid + 300);
    EXPECT_EQ(state.WinShowing, engine::kTrue);
    EXPECT_EQ(state.LampTop, engine::kTrue);
    EXPECT_EQ(state.LampCentre, engine::kFalse);
    EXPECT_EQ(view().arrows,
              (std::array<wagering::Arrow, 3>{wagering::Arrow::Dark, wagering::Arrow::Lit,
                                              wagering::Arrow::Dark}));
    EXPECT_TRUE(countingUp());
    EXPECT_FALSE(view().betEnabled) << "no bet can start under the count-up";
    EXPECT_FALSE(view().maxBetEnabled);
    EXPECT_FALSE(view().holdsShown);
    EXPECT_EQ(view().held, (std::array<bool, 4>{}));
    EXPECT_EQ(sounds(engine::Device::MMControl2),
              (std::vector<std::string>{"play reel.wav 0", "stop", "play sndone.dat 50"}));
    EXPECT_EQ(sounds(engine::Device::MMControl1), (std::vector<std::string>{"play drop.wav 0"}));
    countUp();
    EXPECT_EQ(state.Bank, bank - 9 + 300);
    EXPECT_EQ(state.TotalWins, 300);
    EXPECT_TRUE(view().betEnabled);
}

// The way out runs a spin under way to its end unseen and counts its win in silence.
TEST_F(Pull, AWinningSpinCutShortByTheWayOutIsPaidInSilence) {
    state.Bank = 20;
    state.BestScore = 100000; // no best-score tune on the way out
    load();
    offerHolds({18, 9, 34, 14}); // 300 coins on a full bet
    holdAll();
    const double bank = state.Bank;
    replay(braking());
    maxBet();
    clear();
    ASSERT_TRUE(startPull());
    ASSERT_TRUE(machine.spinning());
    close();
    EXPECT_FALSE(machine.spinning());
    EXPECT_FALSE(countingUp());
    for (const engine::Device device : {engine::Device::MMControl1, engine::Device::MMControl2}) {
        auto sent = sounds(device);
        if (device == engine::Device::MMControl2) {
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.front(), "play reel.wav 0");
            sent.erase(sent.begin());
        }
        EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& c) {
            return c.rfind("play", 0) == 0;
        })) << ::testing::PrintToString(sent);
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(view().arrows[1], wagering::Arrow::Dark) << "the winning line not shown";
    EXPECT_EQ(state.Bank, bank - 9 + 300) << "the win is still paid";
    EXPECT_EQ(state.TotalWins, 300);
}

TEST_F(Pull, OnlyTheHeldReelStaysStill) {
    state.Bank = 10;
    state.CycleBets = 4;
    load();
    offerHolds({5, 6, 7, 8});
    hold(1);
    // A held reel exempts the pull: no forced-row draws.
    replay(std::vector<double>{u(3, 38), u(20, 38), u(30, 38)} + braking() +
           std::vector<double>{u(11, 12)});
    bet();
    ASSERT_TRUE(startPull());
    EXPECT_EQ(wagering::reelSaid(view().reels[1]), engine::reelDescription(2, 6)) << "not spinning";
    EXPECT_EQ(spinRecording(2), (std::vector<int>{engine::kReelTop[6]}));
    EXPECT_EQ(draws.remaining(), 0U);
    EXPECT_EQ(state.ReelStop2, 6);
    EXPECT_EQ(view().reelTop, topsAt({3, 6, 20, 30}));
    EXPECT_FALSE(view().holdsShown) << "the offer draw was 11";
}

TEST(WinTunes, ByThreshold) {
    const struct {
        std::int32_t win;
        const char* tune;
    } kCases[] = {{1, nullptr},        {60, nullptr},         {61, "sndtwo.dat"},
                  {150, "sndtwo.dat"}, {151, "sndthree.dat"}, {290, "sndthree.dat"},
                  {291, "sndone.dat"}, {1950, "sndone.dat"}};
    for (const auto& c : kCases) {
        const auto cue = engine::winCue(c.win);
        EXPECT_STREQ(cue ? sound::cueSound(*cue).file : "", c.tune == nullptr ? "" : c.tune)
            << c.win;
    }
}

TEST_F(Pull, ForcedWinComesToRestOnTheForcedStops) {
    state.Bank = 10;
    state.CycleBets = 9; // the coin makes 10: bet 1's window
    loadAt({0, 0, 0, 0});
    state.Quota.fill(0);
    state.Quota[14] = 1; // three Kings
    replay(std::vector<double>{u(3, 38), u(10, 38), u(20, 38), u(30, 38), u(1, 2), u(14, 20),
                               u(9, 38), u(1, 3), u(0, 8), u(2, 8)} +
           braking());
    bet();
    ASSERT_TRUE(pull());
    // Entries 36 and 16 less 1 for reels 1 and 2, drawn 11 and 20 less 1 for reels 3 and 4.
    EXPECT_EQ(
        (std::array<int, 4>{state.ReelStop1, state.ReelStop2, state.ReelStop3, state.ReelStop4}),
        (std::array<int, 4>{35, 15, 10, 19}));
    EXPECT_EQ(view().reelTop, topsAt({35, 15, 10, 19}));
    countUp();
    EXPECT_EQ(state.TotalWins, 100) << "four Kings on the centre line";
}

} // namespace
} // namespace ruftaslot::testing
