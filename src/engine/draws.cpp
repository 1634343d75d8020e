// SPDX-License-Identifier: GPL-3.0-or-later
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
    supply(nullptr, nullptr);
}

namespace {

// The generation of MT19937-64 for one word: the new word k of the state from
// words k and k + 1 and the word 156 places on (around the end).
inline std::uint64_t twisted(std::uint64_t k, std::uint64_t next, std::uint64_t far) {
    constexpr std::uint64_t kUpper = 0xFFFFFFFF80000000ULL;
    constexpr std::uint64_t kLower = 0x7FFFFFFFULL;
    constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
    const std::uint64_t y = (k & kUpper) | (next & kLower);
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
}

// The tempering of MT19937-64, and of its number the top 53 bits.
inline std::uint64_t topBits(std::uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555ULL;
    z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
    z ^= (z << 37) & 0xFFF7EEE000000000ULL;
    z ^= z >> 43;
    return z >> 11;
}

} // namespace

// Four words at a time where the processor can, two with SSE2 alone.
[[gnu::target_clones("avx2", "default")]] void MersenneDraws::refill() {
    // Written as two loops a vector unit can run, each word tempered as soon as it is
    // made: the last word's twist reads the new first word from a spare slot, so the
    // second loop has no odd end, and the block keeps whole numbers, which need no
    // conversion a vector unit lacks.
    constexpr std::size_t kShift = 156;
#pragma GCC unroll 8
    for (std::size_t k = 0; k < kStateWords - kShift; ++k) {
        m_state[k] = twisted(m_state[k], m_state[k + 1], m_state[k + kShift]);
        m_block[k] = topBits(m_state[k]);
    }
    m_state[kStateWords] = m_state[0];
#pragma GCC unroll 8
    for (std::size_t k = kStateWords - kShift; k < kStateWords; ++k) {
        m_state[k] = twisted(m_state[k], m_state[k + 1], m_state[k + kShift - kStateWords]);
        m_block[k] = topBits(m_state[k]);
    }
}

double MersenneDraws::nextUniform() {
    refill();
    supply(m_block.data() + 1, m_block.data() + m_block.size());
    return uniformOf(m_block[0]);
}

double ReplayDraws::nextUniform() {
    if (m_next >= m_values.size()) {
        throw DrawsExhausted();
    }
    return m_values[m_next++];
}

} // namespace ruftaslot::engine
