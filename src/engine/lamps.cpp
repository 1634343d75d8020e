/*
 * Blinks a shown win. Each tick while WinShowing is true swaps the arrow picture of every lit pay
 * line and the winner label's colour between two states, then flips BlinkPhase for the next tick.
 */
#include "engine/lamps.h"

#include "forms/frm_ruftaslot.h"
#include "toolkit/picture.h"

namespace ruftaslot::engine {

namespace {

constexpr toolkit::Color kWinnerShown{0x00FF00};
constexpr toolkit::Color kWinnerHidden{0x008000};

} // namespace

void Lamps::showArrow(PayLine line, const char* file) {
    if (m_form == nullptr) {
        return;
    }
    // Image2 lists the arrows centre first, so arrowIndex maps the line to its place.
    auto& arrow = *m_form->Image2[static_cast<std::size_t>(arrowIndex(line))];
    arrow.setPicture(m_pictures->load(file), file);
}

void Lamps::blinkTick() {
    if (m_state.WinShowing != kTrue) {
        return;
    }
    // In one phase the arrows are lit while the label takes the darker colour, so arrows and label
    // alternate out of step.
    const char* arrow = m_state.BlinkPhase ? kLitArrow : kDarkArrow;
    const std::pair<std::int16_t, PayLine> lines[] = {{m_state.LampTop, PayLine::Upper},
                                                      {m_state.LampCentre, PayLine::Centre},
                                                      {m_state.LampBottom, PayLine::Lower}};
    for (const auto& [flag, line] : lines) {
        if (flag != kFalse) {
            showArrow(line, arrow);
        }
    }
    if (m_form != nullptr) {
        m_form->Label2->setForeColor(m_state.BlinkPhase ? kWinnerHidden : kWinnerShown);
    }
    m_state.BlinkPhase = !m_state.BlinkPhase;
}

} // namespace ruftaslot::engine
