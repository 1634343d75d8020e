// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/core_game.h"
#include "wagering/machine.h"

#include <gtest/gtest.h>

namespace ruftaslot::testing {
namespace {

class Bankruptcy : public ::testing::Test, public CoreGame {};

// The figures print without trailing zeros, and the debt line is loan minus bank: 250.5 - 0.5 =
// 250.
TEST(BankruptStatement, SixteenLinesWithTheFigures) {
    EXPECT_EQ(
        wagering::bankruptStatement(0.5, 250.5),
        "Your BankRupt\r\n Game Over\r\n_____________\r\n Your Bank \r\n 0.5 Coins\r\n"
        " Your Loan \r\n 250.5 Coins\r\n_____________\r\n Your Debt \r\n 250 Coins\r\n"
        "_____________\r\n Like a'Bond'\r\n we will end \r\nthe game, and\r\n  give you a \r\n"
        " clean slate \r\n");
    EXPECT_NE(wagering::bankruptStatement(0, 201).find("\r\n 201 Coins\r\n_"), std::string::npos);
}

TEST_F(Bankruptcy, TheDisplayRunsInOrderThenGoesBackToTheGreeting) {
    state.Bank = 0.5;
    state.LoanOwed = 250.5;
    load();
    bool reelsHiddenDuringStatement = false;
    wagering::Place pictureAtStatement;
    // This captures the view while the statement box is actually open.
    whileOpen = [&](const wagering::Box&) {
        reelsHiddenDuringStatement = !view().reelsVisible;
        pictureAtStatement = view().bankruptcyPlace.value();
    };
    bet();
    EXPECT_EQ(state.GameCleared, engine::kTrue);
    EXPECT_TRUE(view().bankruptcyShown);
    // The display takes no input.
    const wagering::MachineView shown = view();
    bet();
    maxBet();
    EXPECT_FALSE(startPull());
    EXPECT_EQ(view(), shown);
    // After 1000 ms the picture has grown past 500 wide, but the box waits until kBankruptcyMs has
    // passed.
    run(machine.paceTick(1000));
    EXPECT_GT(view().bankruptcyPlace.value().width, 500);
    EXPECT_TRUE(boxes.empty()) << "the statement waits for the picture";
    run(machine.paceTick(wagering::Machine::kBankruptcyMs));
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes.back().title, "BankRupt");
    EXPECT_EQ(boxes.back().text, wagering::bankruptStatement(0.5, 250.5));
    EXPECT_TRUE(reelsHiddenDuringStatement);
    // The picture's place is read at the moment the statement box is open.
    EXPECT_EQ(pictureAtStatement, (wagering::Place{2650, 1600, 1400, 2184}));
    EXPECT_TRUE(view().reelsVisible);
    EXPECT_EQ(state.ChangingPlayer, engine::kTrue);
    EXPECT_TRUE(backToGreeting);
    EXPECT_EQ(sounds(engine::Device::MMControl2),
              (std::vector<std::string>{"play sndfour.dat 40", "stop"}));
}

} // namespace
} // namespace ruftaslot::testing
