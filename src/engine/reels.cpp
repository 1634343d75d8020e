// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reels.h"

#include "engine/reel_strip.h"

namespace ruftaslot::engine {

// Overwrites the whole ReelTop table with kReelTop, so placedTops and a Spin take their picture
// positions from the same table.
void fillReelTop(GameState& state) { state.ReelTop = kReelTop; }

ReelTops placedTops(const GameState& state, const ReelTops& before) {
    ReelTops tops = before;
    for (int reel = 1; reel <= 4; ++reel) {
        const int stop = state.stop(reel);
        // A reel whose stop fails isStop keeps its top from `before`, so a damaged stop leaves
        // that picture where it stood.
        if (isStop(stop)) {
            tops[static_cast<std::size_t>(reel - 1)] =
                state.ReelTop[static_cast<std::size_t>(stop)];
        }
    }
    return tops;
}

std::array<Symbol, 3> reelSymbols(int reel, int stop) {
    // The upper row is the stop's own cell and each row below is one cell lower, so stop 10 shows
    // cells 10, 9 and 8.
    return {cellSymbol(reel, stop), cellSymbol(reel, stop - 1), cellSymbol(reel, stop - 2)};
}

std::string symbolsDescription(const std::array<Symbol, 3>& symbols) {
    const char* const lines[] = {"Upper ", ", centre ", ", lower "};
    std::string text;
    for (std::size_t line = 0; line < 3; ++line) {
        text += lines[line];
        text += symbolName(symbols[line]);
    }
    return text;
}

std::string linesDescription(const GameState& state, int bet) {
    // Line offsets from the stop, in the order coins buy the lines.
    const struct {
        const char* name;
        int offset;
    } lines[] = {{"Centre:", 1}, {"Upper:", 0}, {"Lower:", 2}};
    std::string text;
    // The bet caps the lines described. A bet of 2 gives Centre and Upper, a bet of 0 or less
    // gives an empty string, and any bet above 3 still gives three lines.
    for (int i = 0; i < 3 && i < bet; ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        text += lines[i].name;
        for (int reel = 1; reel <= 4; ++reel) {
            const int stop = state.stop(reel);
            text += ' ';
            // The offsets match reelSymbols: 0 is the stop's own cell (upper), 1 is the centre and
            // 2 is the lower.
            text += isStop(stop) ? symbolName(cellSymbol(reel, stop - lines[i].offset))
                                 : std::string_view("unknown");
        }
        text += '.';
    }
    return text;
}

} // namespace ruftaslot::engine
