// SPDX-License-Identifier: GPL-3.0-or-later
// The engine on any machine a damaged file or a caller could hand it: any stops,
// bet, quotas and payout cycle, and any uniform numbers as draws.
// Input: bet (1 byte, signed), held reels (1 byte, low 4 bits), four stops (int16),
// CycleBets (int32), twenty quotas (int16), then draws of two bytes each.
#include "engine/draws.h"
#include "engine/evaluation.h"
#include "engine/game_state.h"
#include "engine/lamps.h"
#include "engine/outcome.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace ruftaslot::engine;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    template <typename T> T take() {
        T value{};
        const std::size_t n = m_at + sizeof(T) <= m_size ? sizeof(T) : m_size - m_at;
        std::memcpy(&value, m_data + m_at, n);
        m_at += n;
        return value;
    }
    std::vector<double> uniforms() {
        std::vector<double> values;
        while (m_at < m_size) {
            values.push_back(take<std::uint16_t>() / 65536.0);
        }
        return values;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    GameState state;
    state.Bet = input.take<std::int8_t>();
    const auto mask = input.take<std::uint8_t>();
    const HeldReels held{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
    for (int reel = 1; reel <= 4; ++reel) {
        state.stop(reel) = input.take<std::int16_t>();
    }
    state.CycleBets = input.take<std::int32_t>();
    for (auto& quota : state.Quota) {
        quota = input.take<std::int16_t>();
    }

    // Evaluation takes any stops and any bet and leaves the stops alone.
    GameState evaluated = state;
    Lamps evaluatedLamps(evaluated);
    runEvaluators(evaluated, evaluatedLamps);
    for (int reel = 1; reel <= 4; ++reel) {
        check(evaluated.stop(reel) == state.stop(reel));
    }
    check(evaluated.WinAmount >= 0);

    const GameState before = state;
    ReplayDraws draws(input.uniforms());
    Lamps lamps(state);
    try {
        chooseOutcome(state, held, draws, lamps);
    } catch (const DrawsExhausted&) {
        return 0;
    }
    check(state.WinAmount == 0);
    check(state.Quota == state.QuotaCopy);
    for (int reel = 1; reel <= 4; ++reel) {
        const std::int16_t stop = state.stop(reel);
        if (held[static_cast<std::size_t>(reel - 1)]) {
            check(stop == before.stop(reel));
        } else {
            check(stop >= 0 && stop < kStops);
        }
    }
    for (std::size_t i = 0; i < state.Quota.size(); ++i) {
        check(state.Quota[i] >= 0);
    }
    return 0;
}
