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
        if (m_cursor != m_end) {
            const int drawn = belowOf(n, *m_cursor++);
            // A number of a block lies in [0, 1), where n * u rounds below n.
            return n > 0 ? drawn : guarded(n, drawn);
        }
        ++m_count;
        // n * u is not negative for a u in [0, 1), so truncation is floor.
        return guarded(n, static_cast<int>(n * nextUniform()));
    }
    // Draws below n for each of out's places in turn, as below(n) would.
    template <std::size_t K> void belowEach(int n, std::array<int, K>& out) {
        if (n > 0 && m_end - m_cursor >= static_cast<std::ptrdiff_t>(K)) {
            for (std::size_t k = 0; k < K; ++k) {
                out[k] = belowOf(n, m_cursor[k]);
            }
            m_cursor += K;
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
            return;
        }
        for (; k > 0; --k) {
            next();
        }
    }
    // A fresh start, as the machine window's load makes one: the program's generator is
    // seeded from the clock; a replay goes on where it stands.
    virtual void reseed() {}
    // How many draws have been made: those taken one by one, and those of blocks.
    std::uint64_t count() const { return m_count + static_cast<std::uint64_t>(m_cursor - m_begin); }

protected:
    Draws() = default;
    // A copy would read the other's block.
    Draws(const Draws&) = delete;
    Draws& operator=(const Draws&) = delete;

    // The next uniform number, counted as a draw.
    double next() {
        if (m_cursor != m_end) {
            return uniformOf(*m_cursor++);
        }
        ++m_count;
        return nextUniform();
    }
    // Called when no block is at hand; the caller counts the draw.
    virtual double nextUniform() = 0;
    // A source that makes its numbers in blocks hands each one here, so that the
    // draws read it without a call per number: whole numbers x below 2^53, each the
    // uniform number x / 2^53. The draws read from the block so far stay counted.
    void supply(const std::uint64_t* begin, const std::uint64_t* end) {
        m_count += static_cast<std::uint64_t>(m_cursor - m_begin);
        m_begin = m_cursor = begin;
        m_end = end;
    }
    // The uniform number x / 2^53 of a whole number x below 2^53, exactly.
    static double uniformOf(std::uint64_t x) {
        return static_cast<double>(static_cast<std::int64_t>(x)) * 0x1p-53;
    }

private:
    // floor(n * u) for the u of x, with the very rounding of n * u: x and n * 2^-53
    // are exact doubles, and scaling by a power of two commutes with rounding.
    static int belowOf(int n, std::uint64_t x) {
        return static_cast<int>(static_cast<double>(static_cast<std::int64_t>(x)) * (n * 0x1p-53));
    }
    // The ends guarded against a u that is not quite in [0, 1), or an n below 1.
    static int guarded(int n, int drawn) { return drawn < 0 ? 0 : (drawn >= n ? n - 1 : drawn); }

    std::uint64_t m_count = 0;
    const std::uint64_t* m_begin = nullptr;
    const std::uint64_t* m_cursor = nullptr;
    const std::uint64_t* m_end = nullptr;
};

// 64-bit Mersenne Twister (the numbers of std::mt19937_64 for the same seed); the
// program seeds it from the clock. Its numbers are made a block at a time, which
// is several times quicker than one by one.
class MersenneDraws final : public Draws {
public:
    explicit MersenneDraws(std::uint64_t seed = 0) { this->seed(seed); }
    void seed(std::uint64_t seed);
    static std::uint64_t clockSeed();
    void reseed() override { seed(clockSeed()); }
    // The next uniform number (for a wrapper that draws and counts through it).
    double uniform() { return next(); }

protected:
    double nextUniform() override;

private:
    static constexpr std::size_t kStateWords = 312;
    void refill();

    // The state, and a spare slot for the refill.
    std::array<std::uint64_t, kStateWords + 1> m_state{};
    // The top 53 bits of each number of the block.
    std::array<std::uint64_t, kStateWords> m_block{};
};

class DrawsExhausted : public std::runtime_error {
public:
    DrawsExhausted() : std::runtime_error("the draws ran out") {}
};

// Replays a list of uniform numbers; throws DrawsExhausted when they run out.
class ReplayDraws final : public Draws {
public:
    explicit ReplayDraws(std::vector<double> values = {}) : m_values(std::move(values)) {}
    // From now on these numbers are replayed.
    void replay(std::vector<double> values) {
        m_values = std::move(values);
        m_next = 0;
    }
    std::size_t consumed() const { return m_next; }
    std::size_t remaining() const { return m_values.size() - m_next; }

protected:
    double nextUniform() override;

private:
    std::vector<double> m_values;
    std::size_t m_next = 0;
};

} // namespace ruftaslot::engine
