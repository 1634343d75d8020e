// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace ruftaslot::engine {

// The one source of every random draw. below(n) takes the next uniform number u
// in [0, 1) and returns floor(n * u), a whole number from 0 to n - 1.
class Draws {
public:
    virtual ~Draws() = default;
    int below(int n) {
        ++m_count;
        // n * u is not negative for a u in [0, 1), so truncation is floor; the ends
        // are guarded against a u that is not quite in [0, 1).
        const int drawn = static_cast<int>(n * next());
        return drawn < 0 ? 0 : (drawn >= n ? n - 1 : drawn);
    }
    // Draws below n for each of out's places in turn, as below(n) would.
    template <std::size_t K> void belowEach(int n, std::array<int, K>& out) {
        if (m_end - m_cursor >= static_cast<std::ptrdiff_t>(K)) {
            // A supplied number lies in [0, 1), where n * u rounds below n.
            for (std::size_t k = 0; k < K; ++k) {
                out[k] = static_cast<int>(n * m_cursor[k]);
            }
            m_cursor += K;
            m_count += K;
            return;
        }
        for (int& drawn : out) {
            drawn = below(n);
        }
    }
    // Makes k draws whose values do not matter.
    void skip(int k) {
        if (m_end - m_cursor >= k) {
            m_cursor += k;
            m_count += static_cast<std::uint64_t>(k);
            return;
        }
        for (; k > 0; --k) {
            ++m_count;
            next();
        }
    }
    // How many draws have been made.
    std::uint64_t count() const { return m_count; }

protected:
    Draws() = default;
    // A copy would read the other's block.
    Draws(const Draws&) = delete;
    Draws& operator=(const Draws&) = delete;

    // The next uniform number, outside the count.
    double next() { return m_cursor != m_end ? *m_cursor++ : nextUniform(); }
    // Called when no block is at hand.
    virtual double nextUniform() = 0;
    // A source that makes its numbers in blocks hands each one here, so that the
    // draws read it without a call per number. Every number must lie in [0, 1).
    void supply(const double* begin, const double* end) {
        m_cursor = begin;
        m_end = end;
    }

private:
    std::uint64_t m_count = 0;
    const double* m_cursor = nullptr;
    const double* m_end = nullptr;
};

// 64-bit Mersenne Twister (the numbers of std::mt19937_64 for the same seed); the
// program seeds it from the clock. Its numbers are made a block at a time, which
// is several times quicker than one by one.
class MersenneDraws final : public Draws {
public:
    explicit MersenneDraws(std::uint64_t seed = 0) { this->seed(seed); }
    void seed(std::uint64_t seed);
    static std::uint64_t clockSeed();
    // The next uniform number, outside the count of draws (for a recording wrapper).
    double uniform() { return next(); }

protected:
    double nextUniform() override;

private:
    static constexpr std::size_t kStateWords = 312;
    void refill();

    // The state, and a spare slot for the refill.
    std::array<std::uint64_t, kStateWords + 1> m_state{};
    std::array<double, kStateWords> m_block{};
};

class DrawsExhausted : public std::runtime_error {
public:
    DrawsExhausted() : std::runtime_error("the draws ran out") {}
};

// Replays a list of uniform numbers; throws DrawsExhausted when they run out.
class ReplayDraws final : public Draws {
public:
    explicit ReplayDraws(std::vector<double> values) : m_values(std::move(values)) {}
    std::size_t consumed() const { return m_next; }
    std::size_t remaining() const { return m_values.size() - m_next; }

protected:
    double nextUniform() override;

private:
    std::vector<double> m_values;
    std::size_t m_next = 0;
};

} // namespace ruftaslot::engine
