#include "support/game_fixture.h"
#include "wagering/bankruptcy.h"

namespace ruftaslot::testing {
namespace {

class Bankruptcy : public GameFixture {};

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
    openMachine();
    bool reelsHiddenDuringStatement = false;
    int pictureAtStatement[4] = {};
    dialogs.whileOpen = [&] {
        reelsHiddenDuringStatement =
            !machine.Picture1[0]->visible() && !machine.Picture1[3]->visible();
        const auto& p = *machine.Image4;
        pictureAtStatement[0] = p.left();
        pictureAtStatement[1] = p.top();
        pictureAtStatement[2] = p.width();
        pictureAtStatement[3] = p.height();
    };
    bet();
    EXPECT_EQ(state.GameCleared, engine::kTrue);
    EXPECT_TRUE(machine.Image4->visible());
    EXPECT_TRUE(machine.inputBlocked()) << "the display takes no input";
    clock.advance(1000);
    EXPECT_GT(machine.Image4->width(), 500);
    EXPECT_TRUE(dialogs.shown().empty()) << "the statement waits for the picture";
    settle();
    ASSERT_EQ(dialogs.shown().size(), 1U);
    EXPECT_EQ(dialogs.last().title, "BankRupt");
    EXPECT_TRUE(reelsHiddenDuringStatement);
    EXPECT_EQ(pictureAtStatement[0], 2650);
    EXPECT_EQ(pictureAtStatement[1], 1600);
    EXPECT_EQ(pictureAtStatement[2], 1400);
    EXPECT_EQ(pictureAtStatement[3], 2184);
    EXPECT_EQ(state.ChangingPlayer, engine::kTrue);
    EXPECT_TRUE(game.greeting().loaded());
    const auto tune = sent(game.devices().MMControl2);
    ASSERT_GE(tune.size(), 4U);
    EXPECT_EQ(tune[1], "play sndfour.dat 40");
    EXPECT_EQ(tune[3], "close sndfour.dat 40");
}

} // namespace
} // namespace ruftaslot::testing
