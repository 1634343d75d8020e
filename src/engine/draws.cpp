// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/draws.h"

#include <bit>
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

// Four words at a time where the processor can.
[[gnu::target_clones("avx2", "default")]] void MersenneDraws::refill() {
    // The generation of MT19937-64, written as loops a vector unit can run: the
    // last word's twist reads the new first word from a spare slot, so the second
    // loop has no odd end, and the conversion to a double uses no instruction a
    // vector unit lacks.
    constexpr std::size_t kShift = 156;
    constexpr std::uint64_t kUpper = 0xFFFFFFFF80000000ULL;
    constexpr std::uint64_t kLower = 0x7FFFFFFFULL;
    constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
    auto twist = [&](std::size_t k, std::size_t far) {
        const std::uint64_t y = (m_state[k] & kUpper) | (m_state[k + 1] & kLower);
        m_state[k] = m_state[far] ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
    };
    for (std::size_t k = 0; k < kStateWords - kShift; ++k) {
        twist(k, k + kShift);
    }
    m_state[kStateWords] = m_state[0];
    for (std::size_t k = kStateWords - kShift; k < kStateWords; ++k) {
        twist(k, k + kShift - kStateWords);
    }
    for (std::size_t i = 0; i < kStateWords; ++i) {
        std::uint64_t z = m_state[i];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
        z ^= (z << 37) & 0xFFF7EEE000000000ULL;
        z ^= z >> 43;
        // The top 53 bits x make x / 2^53, a double in [0, 1) with every value
        // equally likely: (x >> 1) / 2^52 read off the mantissa of 1 + (x >> 1) / 2^52,
        // plus 2^-53 for the last bit. Both steps are exact.
        const std::uint64_t x = z >> 11;
        const double high = std::bit_cast<double>(0x3FF0000000000000ULL | (x >> 1)) - 1.0;
        const double low = std::bit_cast<double>((0 - (x & 1)) & 0x3CA0000000000000ULL);
        m_block[i] = high + low;
    }
}

double MersenneDraws::nextUniform() {
    refill();
    supply(m_block.data() + 1, m_block.data() + m_block.size());
    return m_block[0];
}

double ReplayDraws::nextUniform() {
    if (m_next >= m_values.size()) {
        throw DrawsExhausted();
    }
    return m_values[m_next++];
}

} // namespace ruftaslot::engine
