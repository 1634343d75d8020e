// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reels.h"

#include "engine/reel_strip.h"

namespace ruftaslot::engine {

void fillReelTop(GameState& state) { state.ReelTop = kReelTop; }

ReelTops placedTops(const GameState& state, const ReelTops& before) {
    ReelTops tops = before;
    for (int reel = 1; reel <= 4; ++reel) {
        const int stop = state.stop(reel);
        if (isStop(stop)) {
            tops[static_cast<std::size_t>(reel - 1)] =
                state.ReelTop[static_cast<std::size_t>(stop)];
        }
    }
    return tops;
}

std::string reelDescription(int reel, int stop) {
    const char* const lines[] = {"Upper ", ", centre ", ", lower "};
    std::string text;
    for (int line = 0; line < 3; ++line) {
        text += lines[line];
        text += symbolName(cellSymbol(reel, stop - line));
    }
    return text;
}

} // namespace ruftaslot::engine
