// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

#include <QApplication>

#include "files/records.h"

namespace ruftaslot::testing {
namespace {

using MachineWindow = GameFixture;

// Play with a player file and a machine file made from these states.
void writeFiles(TemporaryFolder& folder, const engine::GameState& player,
                const engine::GameState& machineState) {
    // playAs("Pat") then opens these two fixed names.
    folder.write("Pat.rft", files::encodePlayer(player));
    folder.write("Reel.rfm", files::encodeMachine(machineState));
}

TEST_F(MachineWindow, NewPlayerOnAFreshMachine) {
    playAs("Pat");
    // Each label has its own padding: spaces on both sides, on the left only, or none.
    EXPECT_EQ(machine.Label11->caption(), " 0 ");
    EXPECT_EQ(machine.Label12->caption(), " 0 ");
    EXPECT_EQ(machine.Label13->caption(), " 0 ");
    EXPECT_EQ(machine.Label8->caption(), " 0");
    EXPECT_EQ(machine.Label17->caption(), "0");
    EXPECT_EQ(machine.Label7->caption(), "0");
    EXPECT_EQ(machine.Label3->caption(), "0");
    // BestName of 15 zero bytes shows as an empty name.
    EXPECT_EQ(machine.Label16->caption(), "Best Score     0 Coins");
    // On a fresh machine, Spin (Command1) is disabled and no hold button shows.
    EXPECT_FALSE(machine.Command1->isEnabled());
    for (const auto* hold : machine.Command2) {
        EXPECT_FALSE(shown(hold));
    }
    // Its designed place, 3 pixels left of and above the desktop, is moved in.
    EXPECT_EQ(machine.pos(), QPoint(0, 0));
    // The client area keeps its designed size of 642 by 417 pixels.
    EXPECT_EQ(machine.client()->size(), QSize(642, 417));
    for (int reel = 0; reel < 4; ++reel) {
        // The same starting top applies to all four reels when no machine file exists.
        EXPECT_EQ(topTwips(machine.Picture1[static_cast<std::size_t>(reel)]), -42750) << reel;
    }
    EXPECT_EQ(state.ChangingPlayer, engine::kFalse);
    EXPECT_EQ(state.GameCleared, engine::kFalse);
}

TEST_F(MachineWindow, LoadShowsTheStoredPlayerAndMachine) {
    engine::GameState player;
    player.SavedBank = 300;
    player.TotalBets = 60;
    player.TotalWins = 45;
    player.SavedLoan = 150;
    engine::GameState machineState;
    machineState.CycleBets = 5;
    machineState.BestName = "ABC            ";
    machineState.BestScore = 120;
    machineState.ReelStop1 = 37;
    // Stops 37 and 2 are placed at 1260 and -40380. Both 40 and -1 leave their reels at the design
    // top.
    machineState.ReelStop2 = 40; // damaged: reel 2 stays where the layout puts it
    machineState.ReelStop3 = 2;
    machineState.ReelStop4 = -1;
    writeFiles(folder, player, machineState);
    playAs("Pat");
    EXPECT_EQ(machine.Label16->caption(), "Best Score   ABC  120 Coins");
    EXPECT_EQ(machine.Label11->caption(), " 60 ");
    EXPECT_EQ(machine.Label12->caption(), " 45 ");
    EXPECT_EQ(machine.Label13->caption(), " 150 ");
    EXPECT_EQ(machine.Label8->caption(), " 300");
    // The hit rate is 45 wins out of 60 bets, which gives 75%.
    EXPECT_EQ(machine.Label17->caption(), " 75% ");
    EXPECT_EQ(state.LoanActive, engine::kTrue) << "a loan owed is active after the load";
    EXPECT_EQ(topTwips(machine.Picture1[0]), 1260);
    EXPECT_EQ(topTwips(machine.Picture1[1]), engine::kDesignReelTop);
    EXPECT_EQ(topTwips(machine.Picture1[2]), -40380);
    EXPECT_EQ(topTwips(machine.Picture1[3]), engine::kDesignReelTop);
    EXPECT_EQ(state.ReelStop2, 40) << "the stored stop stays as read";
    // A screen reader hears what each placed reel shows; the damaged one only its name.
    EXPECT_EQ(accessibleName(machine.Picture1[0]), "Reel 1: Upper Ace, centre Jackpot, lower Bar");
    EXPECT_EQ(accessibleName(machine.Picture1[1]), "Reel 2");
    EXPECT_EQ(accessibleName(machine.Picture1[2]), "Reel 3: Upper Light, centre Grape, lower Ace");
}

TEST_F(MachineWindow, PicturesInOrderAndMissingOnesLeftEmpty) {
    // rftb.dat feeds Picture3 and payouts.dat feeds Image3. With both missing, those two controls
    // have an empty source and no picture.
    pictures.makeMissing("rftb.dat");
    pictures.makeMissing("payouts.dat");
    playAs("Pat");
    const struct {
        const windows::Painted* control;
        const char* source;
    } kCases[] = {
        {machine.Picture6, "rftg.dat"},
        {machine.Picture2, "rftf.dat"},
        {machine.Picture5, "rfte.dat"},
        {machine.Picture4, "rftc.dat"},
        {machine.Picture3, ""},
        {machine.Picture7, "rfta.dat"},
        {machine.Image2[0], "arrow1.dat"},
        {machine.Image2[1], "arrow1.dat"},
        {machine.Image2[2], "arrow1.dat"},
        {machine.Image3, ""},
        {machine.Image1, "rftd.dat"},
        {machine.Picture1[0], "strip-a"},
        {machine.Picture1[1], "strip-a"},
        {machine.Picture1[2], "strip-a"},
        {machine.Picture1[3], "strip-b"},
        {machine.Image4, "bankrupt"},
    };
    for (const auto& c : kCases) {
        const std::string name(c.control->name());
        EXPECT_EQ(c.control->pictureSource(), c.source) << name;
        // A non-empty source must come with a picture, and an empty source must come without one.
        EXPECT_EQ(c.control->picture() != nullptr, *c.source != '\0') << name;
    }
    // The reel's height is checked in twips through kTwipsPerPixel.
    EXPECT_EQ(machine.Picture1[1]->height() * forms::kTwipsPerPixel, 47610);
    EXPECT_EQ(machine.Image1->x(), 0);
    EXPECT_EQ(topTwips(machine.Image1), 0);
    EXPECT_FALSE(shown(machine.Image4));
}

TEST_F(MachineWindow, HitRateRoundsDown) {
    const struct {
        std::int32_t wins, bets;
        const char* caption;
    } kCases[] = {{2, 3, " 66% "}, {29, 100, " 28% "}, {0, 1, " 0% "}};
    for (const auto& c : kCases) {
        engine::GameState player;
        player.TotalWins = c.wins;
        player.TotalBets = c.bets;
        folder.write("Pat.rft", files::encodePlayer(player));
        play("Pat.rft");
        EXPECT_EQ(machine.Label17->caption(), c.caption) << c.wins << "/" << c.bets;
        // Yes to New Game ends this round, so the next case plays afresh.
        dialogs.answer(wagering::Answer::Yes);
        machine.mnunew->trigger();
    }
}

TEST_F(MachineWindow, KeepsItsSizeThroughMinimiseAndRestore) {
    playAs("Pat");
    const QSize designed = machine.size();
    machine.showMinimized();
    machine.showNormal();
    // A resize to 5000 by 5000 is ignored, and the window returns to its designed size.
    machine.resize(5000, 5000);
    QApplication::processEvents();
    EXPECT_EQ(machine.size(), designed);
    EXPECT_EQ(machine.client()->size(), QSize(642, 417));
}

TEST_F(MachineWindow, PayoutTableHoldsTheMachineWindowUntilClosed) {
    playAs("Pat");
    // Moving the mouse over Image3 opens the payout table and disables the machine window.
    machine.Image3->onMouseMove();
    EXPECT_FALSE(machine.windowEnabled());
    EXPECT_TRUE(game.pay().isVisible());
    EXPECT_EQ(game.pay().Picture1->pictureSource(), "payout.dat");
    machine.Image3->onMouseMove(); // the disabled window takes no movement
    // Exit from the disabled window shows no box. Only the name prompt from playAs has been shown
    // so far.
    machine.mnuexit->trigger();
    EXPECT_TRUE(dialogs.shown().size() == 1U) << "only the name prompt so far";

    // The table's Close button unloads it and enables the machine window again.
    game.pay().Command1->click();
    EXPECT_TRUE(machine.windowEnabled());
    EXPECT_FALSE(game.pay().loaded());

    // Closed another way, and opened afresh with its picture missing.
    pictures.makeMissing("payout.dat");
    machine.Image3->onMouseMove();
    EXPECT_EQ(game.pay().Picture1->picture(), nullptr);
    // Unloading the table directly also enables the machine window again.
    game.pay().unload();
    EXPECT_TRUE(machine.windowEnabled());
}

TEST_F(MachineWindow, HelpMenus) {
    playAs("Pat");
    machine.mnuabout->trigger();
    machine.mnumhelp->trigger();
    // About opens the help file at context 280, and the Help menu opens its contents.
    EXPECT_EQ(help.shown,
              (std::vector<std::string>{"rfthelp.hlp context 280", "rfthelp.hlp contents"}));
    EXPECT_TRUE(machine.windowEnabled());
}

} // namespace
} // namespace ruftaslot::testing
