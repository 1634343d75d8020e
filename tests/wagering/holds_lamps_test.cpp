#include "engine/holds.h"
#include "engine/lamps.h"
#include "forms/frm_ruftaslot.h"
#include "support/fake_pictures.h"
#include "toolkit/manual_clock.h"
#include "toolkit/screen.h"

#include <gtest/gtest.h>

namespace ruftaslot::engine {
namespace {

class MachineWindow : public ::testing::Test {
protected:
    toolkit::ManualClock clock;
    toolkit::Screen screen{clock};
    forms::FrmRuftaSlot form{screen};
    testing::FakePictures pictures;
    GameState state;
    Lamps lamps{state, form, pictures};

    std::string arrow(int index) const {
        return form.Image2[static_cast<std::size_t>(index)]->pictureSource();
    }
};

// The procedures set flags only (an outcome's trials light lamps by the dozen);
// the arrows follow when the pull shows them.
TEST_F(MachineWindow, LampProceduresLightTheirLineAndTheArrowFollowsWhenShown) {
    lamps.One();
    lamps.Three();
    EXPECT_EQ(state.LampTop, kTrue);
    EXPECT_EQ(state.LampBottom, kTrue);
    EXPECT_EQ(state.LampCentre, kFalse);
    EXPECT_EQ(arrow(1), "");
    EXPECT_EQ(pictures.loads(), 0);
    lamps.showLit(PayLine::Upper);
    EXPECT_EQ(arrow(1), "arrow4.dat");
    lamps.showDark(PayLine::Upper);
    EXPECT_EQ(arrow(1), "arrow1.dat");
    EXPECT_EQ(arrow(0), "");
}

// Upper and lower lit: they blink together while the centre stays as it is, and
// "Winner" shows in the opposite phase.
TEST_F(MachineWindow, BlinkTogglesLitLinesAndWinnerInOppositePhase) {
    lamps.One();
    lamps.Three();
    form.Image2[0]->setPicture(pictures.load("arrow1.dat"), "arrow1.dat");
    state.WinShowing = kTrue;
    const struct {
        const char* lit;
        std::uint32_t winner;
    } kPhases[] = {{"arrow1.dat", 0x00FF00}, {"arrow4.dat", 0x008000}, {"arrow1.dat", 0x00FF00}};
    for (const auto& phase : kPhases) {
        lamps.blinkTick();
        EXPECT_EQ(arrow(1), phase.lit);
        EXPECT_EQ(arrow(2), phase.lit);
        EXPECT_EQ(arrow(0), "arrow1.dat");
        EXPECT_EQ(form.Label2->foreColor().rgb, phase.winner);
    }
}

TEST_F(MachineWindow, BlinkDoesNothingWhileNoWinShows) {
    lamps.Two();
    lamps.showLit(PayLine::Centre);
    state.WinShowing = kFalse;
    const auto colour = form.Label2->foreColor();
    lamps.blinkTick();
    EXPECT_EQ(arrow(0), "arrow4.dat");
    EXPECT_EQ(form.Label2->foreColor(), colour);
    EXPECT_FALSE(state.BlinkPhase);
}

TEST_F(MachineWindow, HoldButtonsToggleAndHoldOnlyWhenShownAsHeld) {
    offerHolds(form);
    EXPECT_EQ(heldReels(form), (HeldReels{false, false, false, false}));
    holdClick(form, 0);
    holdClick(form, 3);
    EXPECT_EQ(form.Command2[0]->caption(), "Held");
    EXPECT_TRUE(form.Command2[0]->font().bold);
    EXPECT_EQ(heldReels(form), (HeldReels{true, false, false, true}));
    holdClick(form, 3);
    EXPECT_EQ(form.Command2[3]->caption(), "Hold");
    EXPECT_FALSE(form.Command2[3]->font().bold);
    // A hidden button never holds its reel; the end of a pull keeps the weight.
    form.Command2[0]->setVisible(false);
    EXPECT_FALSE(heldReels(form)[0]);
    hideHolds(form);
    EXPECT_EQ(form.Command2[0]->caption(), "Hold");
    EXPECT_TRUE(form.Command2[0]->font().bold);
}

} // namespace
} // namespace ruftaslot::engine
