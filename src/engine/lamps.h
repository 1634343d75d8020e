#pragma once

#include "engine/game_state.h"
#include "engine/pay_table.h"

namespace ruftaslot::forms {
class FrmRuftaSlot;
}
namespace ruftaslot::toolkit {
class Pictures;
}

namespace ruftaslot::engine {

inline constexpr const char* kDarkArrow = "arrow1.dat";
inline constexpr const char* kLitArrow = "arrow4.dat";

// The pay-line lamps. The lamp procedures set the flags only, so the trials of an
// outcome choice touch no picture; on a window the arrows follow the flags when
// the pull shows them, and blink while a win shows.
class Lamps {
public:
    explicit Lamps(GameState& state) : m_state(state) {}
    Lamps(GameState& state, forms::FrmRuftaSlot& form, toolkit::Pictures& pictures)
        : m_state(state), m_form(&form), m_pictures(&pictures) {}

    // Light the upper, centre or lower line.
    void One() { light(PayLine::Upper); }
    void Two() { light(PayLine::Centre); }
    void Three() { light(PayLine::Lower); }
    void light(PayLine line) {
        (line == PayLine::Upper    ? m_state.LampTop
         : line == PayLine::Centre ? m_state.LampCentre
                                   : m_state.LampBottom) = kTrue;
    }

    // The arrow of a line shows the lit or the dark picture; nothing without a window.
    void showLit(PayLine line) { showArrow(line, kLitArrow); }
    void showDark(PayLine line) { showArrow(line, kDarkArrow); }

    // Timer1's tick: while a win shows, the lit arrows and "Winner" blink in turn.
    void blinkTick();

private:
    void showArrow(PayLine line, const char* file);

    GameState& m_state;
    forms::FrmRuftaSlot* m_form = nullptr;
    toolkit::Pictures* m_pictures = nullptr;
};

// The arrow of a line in Image2: 0 centre, 1 upper, 2 lower.
constexpr int arrowIndex(PayLine line) {
    return line == PayLine::Upper ? 1 : line == PayLine::Centre ? 0 : 2;
}

} // namespace ruftaslot::engine
