// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pay_table.h"
#include "engine/reel_strip.h"
#include "engine/reels.h"

#include <gtest/gtest.h>

namespace ruftaslot::engine {
namespace {

// The strip and the evaluators' lists are two views of one table: every cell
// -2..37 lies in exactly the list of the symbol it shows.
TEST(ReelStrip, EveryCellLiesInTheListOfItsSymbolOnly) {
    for (int reel : {1, 4}) {
        for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
            const Symbol shown = cellSymbol(reel, cell);
            for (const Evaluator& evaluator : kEvaluators) {
                const ValueSet list = reel == 4 ? evaluator.reel4 : evaluator.reels123;
                const bool expected = evaluator.symbol == shown || shown == Symbol::Wild;
                EXPECT_EQ(contains(list, cell), expected)
                    << "reel " << reel << " cell " << cell << " list "
                    << symbolName(evaluator.symbol);
            }
        }
    }
}

TEST(ReelStrip, EndCellsRepeatTheOtherEnd) {
    EXPECT_EQ(cellSymbol(1, 37), cellSymbol(1, 0));
    EXPECT_EQ(cellSymbol(1, -1), cellSymbol(1, 36));
    EXPECT_EQ(cellSymbol(1, -2), cellSymbol(1, 35));
}

TEST(ReelStrip, SymbolCountsAmongTheThirtySevenPlaces) {
    const std::pair<Symbol, int> expected[] = {
        {Symbol::Ace, 3},    {Symbol::Bar, 4},   {Symbol::Cherry, 5},  {Symbol::Cross, 1},
        {Symbol::Dollar, 4}, {Symbol::Grape, 5}, {Symbol::Jackpot, 2}, {Symbol::King, 5},
        {Symbol::Light, 3},  {Symbol::Queen, 5}};
    for (const auto& [symbol, count] : expected) {
        int found = 0;
        for (int cell = 0; cell <= 36; ++cell) {
            found += cellSymbol(1, cell) == symbol ? 1 : 0;
        }
        EXPECT_EQ(found, count) << symbolName(symbol);
    }
}

TEST(ReelStrip, ReelTopRisesStrictlyBetweenTheEndsOfTheTravel) {
    EXPECT_EQ(kReelTop.front(), -42750);
    EXPECT_EQ(kReelTop.back(), 1260);
    for (std::size_t s = 1; s < kReelTop.size(); ++s) {
        EXPECT_LT(kReelTop[s - 1], kReelTop[s]) << "stop " << s;
    }
    EXPECT_EQ(kReelTop.front() + kStripHeightTwips, kReelWindowBottom);
}

// At every stop the cell of the upper line begins at the top of the reel window;
// the cells tile the strip and each is a whole number of pixels.
TEST(ReelStrip, CellsTileTheStripFromTheWindowTop) {
    for (int stop = 0; stop <= 37; ++stop) {
        EXPECT_EQ(kReelTop[static_cast<std::size_t>(stop)] + cellTopTwips(stop), 1260)
            << "stop " << stop;
    }
    int total = 0;
    for (int cell = kLastCell; cell >= kFirstCell; --cell) {
        EXPECT_EQ(cellTopTwips(cell), total) << "cell " << cell;
        EXPECT_EQ(cellHeightTwips(cell) % 15, 0) << "cell " << cell;
        EXPECT_GE(cellHeightTwips(cell), 1080) << "cell " << cell;
        EXPECT_LE(cellHeightTwips(cell), 1320) << "cell " << cell;
        total += cellHeightTwips(cell);
    }
    EXPECT_EQ(total, kStripHeightTwips);
}

// What a screen reader hears of a reel: its upper, centre and lower cells.
TEST(ReelStrip, ReelDescriptionsNameTheThreeVisibleSymbols) {
    const struct {
        int reel, stop;
        const char* said;
    } kCases[] = {
        {1, 37, "Upper Ace, centre Jackpot, lower Bar"},
        {3, 0, "Upper Ace, centre Jackpot, lower Bar"},
        {2, 2, "Upper Light, centre Grape, lower Ace"},
        {4, 25, "Upper Wild, centre Dollar, lower Queen"},
        {1, 25, "Upper Bar, centre Dollar, lower Queen"},
        {4, 6, "Upper Dollar, centre Bar, lower Double"},
    };
    for (const auto& row : kCases) {
        EXPECT_EQ(reelDescription(row.reel, row.stop), row.said)
            << "reel " << row.reel << " stop " << row.stop;
    }
}

} // namespace
} // namespace ruftaslot::engine
