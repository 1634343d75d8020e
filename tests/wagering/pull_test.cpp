#include "engine/forced_wins.h"
#include "engine/holds.h"
#include "engine/pull.h"
#include "engine/reel_strip.h"
#include "engine/reels.h"
#include "support/game_fixture.h"

#include <algorithm>

namespace ruftaslot::testing {
namespace {

// Records every position a control takes.
class TopRecorder : public toolkit::ControlObserver {
public:
    void controlChanged(toolkit::Control& control) override {
        if (tops.empty() || tops.back() != control.top()) {
            tops.push_back(control.top());
        }
    }
    std::vector<int> tops;
};

std::vector<double> stopsDraws(std::array<int, 4> stops) {
    return {u(stops[0], 38), u(stops[1], 38), u(stops[2], 38), u(stops[3], 38)};
}

std::vector<double> rowsFailing() {
    std::vector<double> draws;
    for (const auto& row : engine::kForcedRows) {
        draws.push_back(u(row.test == engine::ChanceTest::EqualsOne ? 0 : 5, row.drawBelow));
    }
    return draws;
}

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<double> kBraking = {u(50, 200), u(120, 200), u(10, 200)};

class Pull : public GameFixture {
protected:
    void placeAt(std::array<int, 4> stops) {
        for (int reel = 1; reel <= 4; ++reel) {
            state.stop(reel) = static_cast<std::int16_t>(stops[static_cast<std::size_t>(reel - 1)]);
        }
        state.ReelTop = engine::kReelTop;
        for (int reel = 1; reel <= 4; ++reel) {
            machine.Picture1[static_cast<std::size_t>(reel - 1)]->setTop(
                engine::kReelTop[static_cast<std::size_t>(state.stop(reel))]);
        }
    }
    void holdAll() {
        engine::offerHolds(machine);
        for (int i = 0; i < 4; ++i) {
            machine.Command2[static_cast<std::size_t>(i)]->userClick();
        }
    }
    std::array<int, 4> tops() const {
        return {machine.Picture1[0]->top(), machine.Picture1[1]->top(), machine.Picture1[2]->top(),
                machine.Picture1[3]->top()};
    }
};

TEST_F(Pull, NoBetNoPull) {
    openMachine();
    machine.Command1->onClick();
    EXPECT_TRUE(game.devices().MMControl2.history().empty());
    EXPECT_FALSE(game.busy());
}

TEST_F(Pull, LosingPullSpinsOntoTheChosenStops) {
    state.Bank = 10;
    state.CycleBets = 4; // outside bet 1's window once this coin counts
    openMachine();
    placeAt({0, 0, 0, 0});
    replay(stopsDraws({3, 10, 20, 30}) + rowsFailing() + kBraking + std::vector<double>{u(4, 12)});
    TopRecorder reel4;
    machine.Picture1[3]->setObserver(&reel4);
    bet();
    pull();
    EXPECT_TRUE(machine.inputBlocked());
    EXPECT_EQ(machine.Picture1[2]->accessibleDescription(), engine::kSpinningDescription);
    bet(); // no click reaches the window while it spins
    EXPECT_EQ(state.Bet, 1);
    settle();
    EXPECT_EQ(replayed->remaining(), 0U);
    EXPECT_EQ(tops(), (std::array<int, 4>{engine::kReelTop[3], engine::kReelTop[10],
                                          engine::kReelTop[20], engine::kReelTop[30]}));
    // Each reel, once stopped, tells a screen reader what it shows.
    EXPECT_EQ(machine.Picture1[0]->accessibleDescription(),
              "Upper Queen, centre Light, lower Grape");
    EXPECT_EQ(machine.Picture1[3]->accessibleDescription(), engine::reelDescription(4, 30));
    EXPECT_EQ(state.WinAmount, 0);
    EXPECT_EQ(state.Bet, 0);
    EXPECT_EQ(machine.Label7->caption(), " 0");
    EXPECT_FALSE(machine.Command1->enabled());
    EXPECT_FALSE(machine.inputBlocked());
    for (auto* arrow : machine.Image2) {
        EXPECT_EQ(arrow->pictureSource(), "arrow1.dat");
    }
    EXPECT_EQ(state.LampTop | state.LampCentre | state.LampBottom, 0);
    // The offer draw was 4, below 5: all four offered.
    for (auto* hold : machine.Command2) {
        EXPECT_TRUE(hold->visible());
        EXPECT_EQ(hold->caption(), "Hold");
    }
    // Reel 4 ran down, then back up in its last lap; lap jumps are far longer.
    int down = 0;
    int up = 0;
    bool upBeforeDown = false;
    for (std::size_t i = 1; i < reel4.tops.size(); ++i) {
        const int move = reel4.tops[i] - reel4.tops[i - 1];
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
    EXPECT_EQ(sent(game.devices().MMControl2),
              (std::vector<std::string>{"open reel.wav 0", "play reel.wav 0", "stop reel.wav 0",
                                        "close reel.wav 0"}));
    EXPECT_TRUE(sent(game.devices().MMControl1).empty());
    machine.Picture1[3]->setObserver(nullptr);
}

TEST_F(Pull, AllReelsHeldStandStillAndPayOnTheNewBet) {
    state.Bank = 20;
    openMachine();
    placeAt({10, 10, 10, 10}); // four Kings on the centre line
    holdAll();
    replay(kBraking);
    maxBet();
    pull();
    clock.advance(10);
    EXPECT_FALSE(game.busy()) << "one step ends a spin of held reels";
    EXPECT_EQ(tops()[0], engine::kReelTop[10]);
    // Four Dollars up top, four Kings in the centre, four Queens below, three coins each.
    EXPECT_EQ(state.WinAmount, 900);
    EXPECT_EQ(state.CyclePaid, 900);
    EXPECT_EQ(state.WinShowing, engine::kTrue);
    EXPECT_EQ(state.LampCentre, engine::kTrue);
    EXPECT_EQ(machine.Image2[0]->pictureSource(), "arrow4.dat");
    EXPECT_EQ(machine.Image2[1]->pictureSource(), "arrow4.dat");
    EXPECT_EQ(machine.Timer2->interval(), 50);
    EXPECT_FALSE(machine.Command3->enabled()) << "no bet can start under the count-up";
    for (auto* hold : machine.Command2) {
        EXPECT_FALSE(hold->visible());
        EXPECT_EQ(hold->caption(), "Hold");
    }
    const auto tune = sent(game.devices().MMControl2);
    ASSERT_EQ(tune.size(), 6U);
    EXPECT_EQ(tune[4], "open sndone.dat 0");
    EXPECT_EQ(tune[5], "play sndone.dat 50");
    EXPECT_EQ(sent(game.devices().MMControl1),
              (std::vector<std::string>{"open drop.wav 0", "play drop.wav 0"}));
    settle();
    EXPECT_EQ(state.Bank, 20 - 9 + 900);
    EXPECT_EQ(state.TotalWins, 900);
    EXPECT_TRUE(machine.Command3->enabled());
}

// The close box waits for the reels; an end request (a signal) does not.
TEST_F(Pull, AWinningSpinCutShortByAnEndRequestIsPaidInSilence) {
    state.Bank = 20;
    state.BestScore = 100000; // no best-score tune on the way out
    openMachine();
    placeAt({10, 10, 10, 10}); // 900 coins on a full bet
    holdAll();
    replay(kBraking);
    maxBet();
    pull();
    ASSERT_TRUE(game.busy());
    const std::size_t spinCommands = sent(game.devices().MMControl2).size();
    EXPECT_TRUE(game.requestEnd());
    EXPECT_FALSE(machine.loaded());
    for (const sound::MMControl* device :
         {&game.devices().MMControl1, &game.devices().MMControl2}) {
        const auto commands = sent(*device);
        const std::size_t before = device == &game.devices().MMControl2 ? spinCommands : 0;
        EXPECT_TRUE(std::none_of(commands.begin() + static_cast<std::ptrdiff_t>(before),
                                 commands.end(),
                                 [](const std::string& c) { return c.rfind("play", 0) == 0; }))
            << ::testing::PrintToString(commands);
    }
    EXPECT_EQ(machine.Image2[0]->pictureSource(), "arrow1.dat") << "the winning line not shown";
    EXPECT_EQ(state.Bank, 20 - 9 + 900) << "the win is still paid";
    EXPECT_EQ(state.TotalWins, 900);
}

TEST_F(Pull, OnlyTheHeldReelStaysStill) {
    state.Bank = 10;
    state.CycleBets = 4;
    openMachine();
    placeAt({5, 6, 7, 8});
    engine::offerHolds(machine);
    machine.Command2[1]->userClick();
    TopRecorder reel2;
    machine.Picture1[1]->setObserver(&reel2);
    // A held reel exempts the pull: no forced-row draws.
    replay(std::vector<double>{u(3, 38), u(20, 38), u(30, 38)} + kBraking +
           std::vector<double>{u(11, 12)});
    bet();
    pull();
    settle();
    EXPECT_TRUE(reel2.tops.empty());
    EXPECT_EQ(state.ReelStop2, 6);
    EXPECT_EQ(tops()[0], engine::kReelTop[3]);
    EXPECT_FALSE(machine.Command2[0]->visible()) << "the offer draw was 11";
    machine.Picture1[1]->setObserver(nullptr);
}

TEST_F(Pull, WinTunesByThreshold) {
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
    openMachine();
    state.Quota.fill(0);
    state.Quota[14] = 1; // three Kings
    placeAt({0, 0, 0, 0});
    replay(stopsDraws({3, 10, 20, 30}) +
           std::vector<double>{u(1, 2), u(14, 20), u(9, 38), u(1, 3), u(0, 8), u(2, 8)} + kBraking);
    bet();
    pull();
    settle();
    // Entries 36 and 16 less 1 for reels 1 and 2, drawn 11 and 20 less 1 for reels 3 and 4.
    EXPECT_EQ(
        (std::array<int, 4>{state.ReelStop1, state.ReelStop2, state.ReelStop3, state.ReelStop4}),
        (std::array<int, 4>{35, 15, 10, 19}));
    EXPECT_EQ(tops()[0], engine::kReelTop[35]);
    EXPECT_EQ(state.TotalWins, 100) << "four Kings on the centre line";
}

} // namespace
} // namespace ruftaslot::testing
