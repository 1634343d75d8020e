// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/core_game.h"
#include "wagering/money.h"

#include <gtest/gtest.h>

namespace ruftaslot::testing {
namespace {

// The fixture joins the test framework with CoreGame. The state, boxes and commands fields and the
// bet(), maxBet(), load(), clear() and view() calls used below come from CoreGame.
class Betting : public ::testing::Test, public CoreGame {
protected:
    // Presses BET (B) and MaxBET (M) in turn.
    void press(const char* presses) {
        // Walks the string up to its terminating null. Every character other than 'B' counts as
        // MaxBET, so "BBM" is two BETs and then one MaxBET.
        for (const char* p = presses; *p != '\0'; ++p) {
            *p == 'B' ? bet() : maxBet();
        }
    }
};

// Presses of BET (B) and MaxBET (M) from an empty bet, and where they leave the money.
TEST_F(Betting, PressesFromAnEmptyBet) {
    // Each row gives a starting bank, a press sequence and the bet, bank and counts expected
    // afterwards.
    const struct {
        const char* what;
        double bank;
        const char* presses;
        int bet;
        double bankAfter;
        // Compared with both TotalBets and CycleBets, because each row starts from a default
        // GameState.
        int totalBets;
        std::array<wagering::Arrow, 3> arrows; // centre, upper, lower
    } kCases[] = {
        {"BET from 20",
         20,
         "B",
         1,
         19,
         1,
         {wagering::Arrow::OneCoin, wagering::Arrow::Dark, wagering::Arrow::Dark}},
        {"four BETs",
         20,
         "BBBB",
         4,
         16,
         4,
         {wagering::Arrow::TwoCoins, wagering::Arrow::OneCoin, wagering::Arrow::OneCoin}},
        {"MaxBET from 20",
         20,
         "M",
         9,
         11,
         9,
         {wagering::Arrow::Lit, wagering::Arrow::Lit, wagering::Arrow::Lit}},
        {"MaxBET from 5",
         5,
         "M",
         5,
         0,
         5,
         {wagering::Arrow::TwoCoins, wagering::Arrow::TwoCoins, wagering::Arrow::OneCoin}},
        {"MaxBET from 9.5 leaves the half",
         9.5,
         "M",
         9,
         0.5,
         9,
         {wagering::Arrow::Lit, wagering::Arrow::Lit, wagering::Arrow::Lit}},
        {"MaxBET from 5.5 bets 6",
         5.5,
         "M",
         6,
         0,
         6,
         {wagering::Arrow::TwoCoins, wagering::Arrow::TwoCoins, wagering::Arrow::TwoCoins}},
        {"MaxBET from 4.5 bets 4",
         4.5,
         "M",
         4,
         0,
         4,
         {wagering::Arrow::TwoCoins, wagering::Arrow::OneCoin, wagering::Arrow::OneCoin}},
        {"MaxBET tops two coins up to nine",
         20,
         "BBM",
         9,
         11,
         9,
         {wagering::Arrow::Lit, wagering::Arrow::Lit, wagering::Arrow::Lit}},
        {"MaxBET tops up with what the bank holds",
         5,
         "BBM",
         5,
         0,
         5,
         {wagering::Arrow::TwoCoins, wagering::Arrow::TwoCoins, wagering::Arrow::OneCoin}},
        {"a second MaxBET adds nothing",
         30,
         "MM",
         9,
         21,
         9,
         {wagering::Arrow::Lit, wagering::Arrow::Lit, wagering::Arrow::Lit}},
        {"the tenth coin is refused",
         20,
         "MB",
         9,
         11,
         9,
         {wagering::Arrow::Lit, wagering::Arrow::Lit, wagering::Arrow::Lit}},
    };
    // Each case builds its own game, so no row depends on the order of the table.
    for (const auto& c : kCases) {
        // The state is replaced wholesale before the bank is set, so counts and flags left by the
        // previous row cannot leak in.
        state = engine::GameState{};
        state.Bank = c.bank;
        // clear() runs before load(), so the checks for no box and no command at the end see only
        // this row's presses.
        clear();
        load();
        press(c.presses);
        EXPECT_EQ(state.Bet, c.bet) << c.what;
        EXPECT_EQ(state.Bank, c.bankAfter) << c.what;
        EXPECT_EQ(state.TotalBets, c.totalBets) << c.what;
        EXPECT_EQ(state.CycleBets, c.totalBets) << c.what;
        // The caption is compared with numberForm of the expected count, so any formatting comes
        // from numberForm itself.
        EXPECT_EQ(view().bet, wagering::numberForm(c.bet)) << c.what;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(view().arrows[i], c.arrows[i]) << c.what << " arrow " << i;
        }
        // Every row leaves at least one coin on the bet, so a pull must be possible in each one.
        EXPECT_TRUE(view().pullEnabled) << c.what;
        EXPECT_TRUE(boxes.empty()) << c.what;
        EXPECT_TRUE(commands.empty()) << c.what;
    }
}

// The figures as the record holds them, the last win's count still shown.
TEST_F(Betting, TenthCoinRewritesTheStatisticsWithTrailingBlanks) {
    // A forced winning pull, counted up, leaves " 100" on the winner counter, which the refused
    // press must then blank.
    state.Bank = 20;
    load();
    winForcedKings();
    countUp();
    ASSERT_EQ(view().winnerCounter, " 100");
    state.Bank = 20;
    state.LoanOwed = 12.5;
    state.TotalWins = 4;
    state.TotalBets = 0;
    // MaxBET lays nine coins (bank 20 → 11), and the BET after it is the tenth coin. The table
    // above shows that coin refused; here it still rewrites the captions.
    maxBet();
    bet();
    EXPECT_EQ(view().totalBets, " 9 ");
    EXPECT_EQ(view().totalWins, " 4 ");
    EXPECT_EQ(view().loan, " 12.5 ");
    // Four wins over nine bets is 44.4%, truncated to 44.
    EXPECT_EQ(view().hitRate, " 44% ");
    EXPECT_EQ(view().winnerCounter, "");
    // The bank caption has no trailing blank, unlike the three statistics captions.
    EXPECT_EQ(view().bank, " 11");
}

// Less than one whole coin: the loan office, or bankruptcy past 200 owed.
TEST_F(Betting, MoneyTestsHandOverWithoutBetting) {
    // Rows cover both buttons. Loan 200 still gives "No Money" while 201 gives "BankRupt", so
    // bankruptcy needs more than 200 owed.
    const struct {
        double bank;
        double loan;
        bool max;
        const char* title;
    } kCases[] = {
        {0.5, 150, false, "No Money"}, {0.5, 150, true, "No Money"}, {0.5, 250, false, "BankRupt"},
        {0.5, 250, true, "BankRupt"},  {0, 200, false, "No Money"},  {0, 201, true, "BankRupt"},
    };
    for (const auto& c : kCases) {
        state = engine::GameState{};
        state.Bank = c.bank;
        state.LoanOwed = c.loan;
        clear();
        load();
        c.max ? maxBet() : bet();
        finishBankruptcy();
        // ASSERT inside the loop ends the whole test at the first row with no box.
        ASSERT_FALSE(boxes.empty()) << c.bank << " " << c.loan;
        EXPECT_EQ(boxes.front().title, c.title) << c.bank << " " << c.loan;
        EXPECT_EQ(state.Bet, 0) << c.bank << " " << c.loan;
        EXPECT_EQ(state.TotalBets, 0) << c.bank << " " << c.loan;
    }
}

TEST_F(Betting, LastCoinThenBankruptcy) {
    state.Bank = 1;
    state.LoanOwed = 250;
    load();
    bet();
    EXPECT_EQ(state.Bet, 1);
    EXPECT_EQ(state.Bank, 0);
    // The reels land on stops 3, 10, 20 and 30, which pay nothing. The extra u(11, 12) is the
    // offer draw, 11, which is not below 5, so no holds are offered.
    std::vector<double> losing = landingOn({3, 10, 20, 30});
    losing.push_back(u(11, 12));
    replay(losing);
    ASSERT_TRUE(pull());
    ASSERT_EQ(state.WinAmount, 0);
    // The bank is now 0 with 250 owed, so this press goes to bankruptcy rather than the loan
    // office.
    bet();
    finishBankruptcy();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().title, "BankRupt");
    EXPECT_EQ(state.Bet, 0);
}

TEST_F(Betting, UnpulledBetGoesBackToTheBankWhenTheWindowCloses) {
    state.Bank = 20;
    state.TotalBets = 100;
    state.CycleBets = 40;
    load();
    maxBet();
    close(); // the player leaves without pulling
    // Closing before a pull must undo the bank, TotalBets and CycleBets changes made by MaxBET.
    EXPECT_EQ(state.Bank, 20);
    EXPECT_EQ(state.TotalBets, 100);
    EXPECT_EQ(state.CycleBets, 40);
    // Reopening must not bring back the nine coins returned at close.
    load();
    EXPECT_EQ(state.Bet, 0);
    bet();
    EXPECT_EQ(state.Bet, 1) << "only the coin just paid for is on the bet";
}

// Nine coins bet at once or coin by coin stop alike at the 32-bit limit, and leaving
// unpulled takes back exactly what they added.
TEST_F(Betting, BetAndMaxBetStopAlikeAtTheLimit) {
    // Three below the 32-bit maximum, so only three of the nine coins fit in the counts.
    constexpr std::int32_t kNearLimit = 2147483647 - 3;
    constexpr std::int32_t kLimit = 2147483647;
    // Nine BETs, one MaxBET, and BETs followed by MaxBET must all end on the same capped figures.
    for (const char* presses : {"BBBBBBBBB", "M", "BBM"}) {
        state = engine::GameState{};
        state.Bank = 20;
        state.TotalBets = kNearLimit;
        state.CycleBets = kNearLimit;
        load();
        press(presses);
        EXPECT_EQ(state.Bet, 9) << presses;
        EXPECT_EQ(state.TotalBets, kLimit) << presses;
        EXPECT_EQ(state.CycleBets, kLimit) << presses;
        EXPECT_EQ(view().totalBets, wagering::numberForm(kLimit)) << presses;
        // Close takes back only the 3 counted coins, not 9. For example, kNearLimit + 3 reaches
        // kLimit, and close returns the counts to kNearLimit.
        close();
        EXPECT_EQ(state.TotalBets, kNearLimit) << presses;
        EXPECT_EQ(state.CycleBets, kNearLimit) << presses;
        EXPECT_EQ(state.Bank, 20) << presses;
    }
}

TEST_F(Betting, HitRateIsTruncated) {
    // 29 / 100 * 100 is 28.999... in double precision.
    const struct {
        int wins, bets;
        const char* caption;
    } kCases[] = {{200, 299, " 66% "}, {3, 2, " 100% "}, {29, 99, " 28% "}};
    for (const auto& c : kCases) {
        // The coin BET lays counts before the rate is taken.
        state = engine::GameState{};
        state.Bank = 10;
        state.TotalWins = c.wins;
        state.TotalBets = c.bets;
        load();
        bet();
        EXPECT_EQ(view().hitRate, c.caption) << c.wins << "/" << c.bets + 1;
    }
    // With no bets the caption is " 0% ", so a zero denominator is handled inside hitRateCaption.
    EXPECT_EQ(wagering::hitRateCaption(0, 0), " 0% ") << "no bets";
}

} // namespace
} // namespace ruftaslot::testing
