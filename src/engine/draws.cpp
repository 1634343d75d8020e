#include "engine/draws.h"

#include <chrono>

namespace ruftaslot::engine {

std::uint64_t MersenneDraws::clockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void MersenneDraws::refill() {
    // The top 53 bits make a double in [0, 1) with every value equally likely.
    for (double& u : m_block) {
        u = static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
    }
    m_next = 0;
}

double ReplayDraws::nextUniform() {
    if (m_next >= m_values.size()) {
        throw DrawsExhausted();
    }
    return m_values[m_next++];
}

} // namespace ruftaslot::engine
