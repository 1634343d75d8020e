// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/lamps.h"
#include "support/core_game.h"

#include <gtest/gtest.h>

namespace ruftaslot::testing {
namespace {

using Arrows = std::array<wagering::Arrow, 3>; // centre, upper, lower

const Arrows kDark = {wagering::Arrow::Dark, wagering::Arrow::Dark, wagering::Arrow::Dark};

class HoldsLamps : public ::testing::Test, public CoreGame {
protected:
    engine::Lamps lamps{state};
};

// The procedures set flags only (an outcome's trials light lamps by the dozen); the
// arrows follow the flags when a pull shows its result.
TEST_F(HoldsLamps, LampProceduresLightTheirLineAndTheArrowFollowsWhenShown) {
    state.Bank = 10;
    load();
    lamps.One();
    lamps.Three();
    EXPECT_EQ(state.LampTop, engine::kTrue);
    EXPECT_EQ(state.LampBottom, engine::kTrue);
    EXPECT_EQ(state.LampCentre, engine::kFalse);
    EXPECT_EQ(view().arrows, kDark);

    // Four Kings on the centre line pay more than one coin accepts: that trial's
    // lamps light no arrow, and the losing draw after it lights none.
    std::vector<double> values = {u(10, 38), u(10, 38), u(10, 38), u(10, 38)};
    for (double value : landingOn({3, 10, 20, 30})) {
        values.push_back(value);
    }
    values.push_back(u(11, 12));
    replay(values);
    bet();
    ASSERT_TRUE(pull());
    EXPECT_EQ(draws.remaining(), 0U) << "the first draw was drawn again";
    EXPECT_EQ(state.LampTop | state.LampCentre | state.LampBottom, 0);
    EXPECT_EQ(view().arrows, kDark);

    winForcedKings();
    EXPECT_EQ(state.LampCentre, engine::kTrue);
    EXPECT_EQ(view().arrows,
              (Arrows{wagering::Arrow::Lit, wagering::Arrow::Dark, wagering::Arrow::Dark}));
}

// Upper and lower lit: they blink together while the centre stays as it is, and
// "Winner" shows in the opposite phase.
TEST_F(HoldsLamps, BlinkTogglesLitLinesAndWinnerInOppositePhase) {
    load();
    lamps.One();
    lamps.Three();
    state.WinShowing = engine::kTrue;
    const struct {
        wagering::Arrow lit;
        bool winnerLit;
    } kPhases[] = {{wagering::Arrow::Dark, true},
                   {wagering::Arrow::Lit, false},
                   {wagering::Arrow::Dark, true}};
    int tick = 0;
    for (const auto& phase : kPhases) {
        run(machine.blinkTick());
        ++tick;
        EXPECT_EQ(view().arrows, (Arrows{wagering::Arrow::Dark, phase.lit, phase.lit}))
            << "tick " << tick;
        EXPECT_EQ(view().winnerLit, phase.winnerLit) << "tick " << tick;
    }
}

// A bet ends the win's show: the centre lamp stays lit, but nothing blinks.
TEST_F(HoldsLamps, BlinkDoesNothingWhileNoWinShows) {
    state.Bank = 10;
    load();
    winForcedKings();
    countUp();
    run(machine.blinkTick());
    ASSERT_EQ(view().arrows[0], wagering::Arrow::Dark) << "the win blinks";
    bet();
    ASSERT_EQ(state.LampCentre, engine::kTrue);
    ASSERT_EQ(state.WinShowing, engine::kFalse);
    const wagering::MachineView before = view();
    const bool phase = state.BlinkPhase;
    run(machine.blinkTick());
    run(machine.blinkTick());
    EXPECT_EQ(view(), before);
    EXPECT_EQ(state.BlinkPhase, phase);
}

TEST_F(HoldsLamps, HoldButtonsToggleAndHoldOnlyWhenShownAsHeld) {
    state.Bank = 10;
    state.CycleBets = 4;
    load();
    // A hidden button never holds its reel.
    hold(0);
    ASSERT_FALSE(view().holdsShown);
    offerHolds({5, 6, 7, 8});
    EXPECT_EQ(state.ReelStop1, 5) << "reel 1 was drawn";
    EXPECT_EQ(view().held, (std::array<bool, 4>{}));
    EXPECT_EQ(view().holdBold, (std::array<bool, 4>{true, false, false, false}))
        << "the end of a pull keeps the weight";
    hold(0);
    hold(3);
    EXPECT_EQ(view().held, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(view().holdBold, (std::array<bool, 4>{true, false, false, true}));
    hold(3);
    EXPECT_FALSE(view().held[3]);
    EXPECT_FALSE(view().holdBold[3]);
    // Reel 1 held: its stop and picture stay; the end of the pull shows "Hold"
    // everywhere and keeps the weight.
    std::vector<double> values = {u(3, 38), u(20, 38), u(30, 38)};
    for (double value : braking()) {
        values.push_back(value);
    }
    values.push_back(u(11, 12));
    replay(values);
    bet();
    ASSERT_TRUE(pull());
    EXPECT_EQ(draws.remaining(), 0U);
    EXPECT_EQ(state.ReelStop1, 5);
    EXPECT_EQ(view().reelTop[0], engine::kReelTop[5]);
    EXPECT_FALSE(view().holdsShown);
    EXPECT_EQ(view().held, (std::array<bool, 4>{}));
    EXPECT_EQ(view().holdBold, (std::array<bool, 4>{true, false, false, false}));
}

} // namespace
} // namespace ruftaslot::testing
