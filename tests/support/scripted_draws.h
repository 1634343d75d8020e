// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ruftaslot::testing {

// The game's draws for a test: the program's own generator, seeded from the clock at
// every load of the machine window (or once from a seed the test gives), until the
// test scripts numbers; from then on those alone, in order, and DrawsExhausted once
// they run out.
class ScriptedDraws final : public engine::Draws {
public:
    // From now on the generator, seeded with `seed` and never from the clock.
    void seed(std::uint64_t seed) {
        m_generator.seed(seed);
        m_seeded = true;
        m_values.reset();
    }
    // From now on these numbers alone.
    void replay(std::vector<double> values) {
        m_values = std::move(values);
        m_next = 0;
    }
    std::size_t remaining() const { return m_values ? m_values->size() - m_next : 0; }
    void reseed() override {
        if (!m_values && !m_seeded) {
            m_generator.reseed();
        }
    }

protected:
    double nextUniform() override {
        if (!m_values) {
            return m_generator.uniform();
        }
        if (m_next >= m_values->size()) {
            throw engine::DrawsExhausted();
        }
        return (*m_values)[m_next++];
    }

private:
    engine::MersenneDraws m_generator;
    bool m_seeded = false;
    std::optional<std::vector<double>> m_values;
    std::size_t m_next = 0;
};

} // namespace ruftaslot::testing
