#include "engine/draws.h"

#include <chrono>

namespace ruftaslot::engine {

std::uint64_t MersenneDraws::clockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void MersenneDraws::seed(std::uint64_t seed) {
    m_state[0] = seed;
    for (std::size_t i = 1; i < kStateWords; ++i) {
        m_state[i] = 6364136223846793005ULL * (m_state[i - 1] ^ (m_state[i - 1] >> 62)) + i;
    }
    m_next = kStateWords;
}

void MersenneDraws::refill() {
    // The generation of MT19937-64, written so that the compiler can keep the
    // whole block in flight; the tempering and the conversion follow in one pass.
    constexpr std::size_t kShift = 156;
    constexpr std::uint64_t kUpper = 0xFFFFFFFF80000000ULL;
    constexpr std::uint64_t kLower = 0x7FFFFFFFULL;
    constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
    auto twist = [&](std::size_t k, std::size_t next, std::size_t far) {
        const std::uint64_t y = (m_state[k] & kUpper) | (m_state[next] & kLower);
        m_state[k] = m_state[far] ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
    };
    for (std::size_t k = 0; k < kStateWords - kShift; ++k) {
        twist(k, k + 1, k + kShift);
    }
    for (std::size_t k = kStateWords - kShift; k < kStateWords - 1; ++k) {
        twist(k, k + 1, k + kShift - kStateWords);
    }
    twist(kStateWords - 1, 0, kShift - 1);
    for (std::size_t i = 0; i < kStateWords; ++i) {
        std::uint64_t z = m_state[i];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
        z ^= (z << 37) & 0xFFF7EEE000000000ULL;
        z ^= z >> 43;
        // The top 53 bits make a double in [0, 1) with every value equally likely.
        m_block[i] = static_cast<double>(z >> 11) * 0x1.0p-53;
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
