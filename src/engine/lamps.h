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

// The pay-line lamps. Without a window (the simulator) they set the flags only.
class Lamps {
public:
    explicit Lamps(GameState& state) : m_state(state) {}
    Lamps(GameState& state, forms::FrmRuftaSlot& form, toolkit::Pictures& pictures)
        : m_state(state), m_form(&form), m_pictures(&pictures) {}

    // Light the upper, centre or lower line: the lit arrow, then the flag.
    void One();
    void Two();
    void Three();
    void light(PayLine line);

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
