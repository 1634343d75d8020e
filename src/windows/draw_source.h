// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"

namespace ruftaslot::windows {

// The draws the game pulls with: the program's own generator, seeded from the clock
// each time the machine window loads, or a source a test put in its place.
class DrawSource {
public:
    DrawSource() = default;
    DrawSource(const DrawSource&) = delete;
    DrawSource& operator=(const DrawSource&) = delete;

    engine::Draws& current() { return *m_current; }
    // From now on the game draws from `draws` alone; the program's generator rests.
    void replace(engine::Draws& draws) { m_current = &draws; }
    void seedFromClock() { m_program.seed(engine::MersenneDraws::clockSeed()); }

private:
    engine::MersenneDraws m_program;
    engine::Draws* m_current = &m_program;
};

} // namespace ruftaslot::windows
