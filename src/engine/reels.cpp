#include "engine/reels.h"

#include "engine/reel_strip.h"
#include "forms/frm_ruftaslot.h"

namespace ruftaslot::engine {

void fillReelTop(GameState& state) { state.ReelTop = kReelTop; }

void placeReel(GameState& state, forms::FrmRuftaSlot& form, int reel) {
    const int stop = state.stop(reel);
    if (!isStop(stop)) {
        return;
    }
    form.Picture1[static_cast<std::size_t>(reel - 1)]->setTop(
        state.ReelTop[static_cast<std::size_t>(stop)]);
    describeReel(state, form, reel);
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

void describeReel(const GameState& state, forms::FrmRuftaSlot& form, int reel) {
    const int stop = state.stop(reel);
    if (isStop(stop)) {
        form.Picture1[static_cast<std::size_t>(reel - 1)]->setAccessibleDescription(
            reelDescription(reel, stop));
    }
}

void placeReels(GameState& state, forms::FrmRuftaSlot& form) {
    for (int reel = 1; reel <= 4; ++reel) {
        placeReel(state, form, reel);
    }
}

} // namespace ruftaslot::engine
