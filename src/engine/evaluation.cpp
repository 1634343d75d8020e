#include "engine/evaluation.h"

#include "engine/pay_table.h"

namespace ruftaslot::engine {

namespace {

// The symbol whose evaluator can pay a line, by reel 1's line value -2..37: every
// paying pattern begins with reel 1.
constexpr std::array<int, kCells> kReelOneEvaluator = [] {
    std::array<int, kCells> index{};
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        index[static_cast<std::size_t>(cell - kFirstCell)] = -1;
        for (std::size_t e = 0; e < kEvaluators.size(); ++e) {
            if (contains(kEvaluators[e].reels123, cell)) {
                index[static_cast<std::size_t>(cell - kFirstCell)] = static_cast<int>(e);
            }
        }
    }
    return index;
}();

struct LineValues {
    int reel1, reel2, reel3, reel4;
};

// Tests one line for one evaluator whose symbol reel 1 shows, and pays it.
void payLine(const Evaluator& evaluator, const LineRule& rule, const LineValues& v,
             GameState& state, Lamps& lamps) {
    const std::uint8_t pattern = static_cast<std::uint8_t>(
        0b1000 | (contains(evaluator.reels123, v.reel2) ? 0b0100 : 0) |
        (contains(evaluator.reels123, v.reel3) ? 0b0010 : 0) |
        (contains(evaluator.reel4, v.reel4) ? 0b0001 : 0));
    for (int i = 0; i < evaluator.payoutCount; ++i) {
        const Payout& payout = evaluator.payouts[static_cast<std::size_t>(i)];
        if (payout.pattern != pattern) {
            continue;
        }
        const std::int32_t doubling = v.reel4 == kDoubleValue ? 2 : 1;
        const std::int32_t factor = pattern == kFourOfAKind ? 1 : doubling;
        state.WinAmount += state.LineMultiplier * payout.base * factor;
        lamps.light(rule.line);
        if (payout.quotaIndex >= 0) {
            auto& counter = state.Quota[static_cast<std::size_t>(payout.quotaIndex)];
            counter = static_cast<std::int16_t>(counter - 1);
        }
        return;
    }
}

LineValues lineValues(const GameState& state, int offset) {
    return {state.ReelStop1 - offset, state.ReelStop2 - offset, state.ReelStop3 - offset,
            state.ReelStop4 - offset};
}

void lowerStops(GameState& state, int by) {
    state.ReelStop1 = static_cast<std::int16_t>(state.ReelStop1 - by);
    state.ReelStop2 = static_cast<std::int16_t>(state.ReelStop2 - by);
    state.ReelStop3 = static_cast<std::int16_t>(state.ReelStop3 - by);
    state.ReelStop4 = static_cast<std::int16_t>(state.ReelStop4 - by);
}

} // namespace

void evaluate(Symbol symbol, GameState& state, Lamps& lamps) {
    const Evaluator& evaluator = evaluatorOf(symbol);
    for (const LineRule& rule : kLineRules) {
        // The stops step down one line at a time: the line value is the stop less
        // the line's offset.
        if (rule.offset > 0) {
            lowerStops(state, 1);
        }
        if (state.Bet < rule.minimumBet) {
            continue;
        }
        state.LineMultiplier = lineMultiplier(rule, state.Bet);
        const LineValues values = lineValues(state, 0);
        if (contains(evaluator.reels123, values.reel1)) {
            payLine(evaluator, rule, values, state, lamps);
        }
    }
    lowerStops(state, -2);
}

void Ace(GameState& state, Lamps& lamps) { evaluate(Symbol::Ace, state, lamps); }
void Bar(GameState& state, Lamps& lamps) { evaluate(Symbol::Bar, state, lamps); }
void Cherry(GameState& state, Lamps& lamps) { evaluate(Symbol::Cherry, state, lamps); }
void Cross(GameState& state, Lamps& lamps) { evaluate(Symbol::Cross, state, lamps); }
void Dollar(GameState& state, Lamps& lamps) { evaluate(Symbol::Dollar, state, lamps); }
void Grape(GameState& state, Lamps& lamps) { evaluate(Symbol::Grape, state, lamps); }
void Jackpot(GameState& state, Lamps& lamps) { evaluate(Symbol::Jackpot, state, lamps); }
void King(GameState& state, Lamps& lamps) { evaluate(Symbol::King, state, lamps); }
void Light(GameState& state, Lamps& lamps) { evaluate(Symbol::Light, state, lamps); }
void Queen(GameState& state, Lamps& lamps) { evaluate(Symbol::Queen, state, lamps); }

void runEvaluatorsInTurn(GameState& state, Lamps& lamps) {
    for (Symbol symbol : kEvaluationOrder) {
        evaluate(symbol, state, lamps);
    }
}

void runEvaluators(GameState& state, Lamps& lamps) {
    // On each line only the evaluator of reel 1's symbol can pay, and the others
    // leave nothing behind but LineMultiplier; so test each line once, against
    // that evaluator, and leave LineMultiplier as the last evaluator would.
    for (const LineRule& rule : kLineRules) {
        if (state.Bet < rule.minimumBet) {
            continue;
        }
        state.LineMultiplier = lineMultiplier(rule, state.Bet);
        const LineValues values = lineValues(state, rule.offset);
        if (values.reel1 < kFirstCell || values.reel1 > kLastCell) {
            continue;
        }
        const int evaluator = kReelOneEvaluator[static_cast<std::size_t>(values.reel1 - kFirstCell)];
        if (evaluator >= 0) {
            payLine(kEvaluators[static_cast<std::size_t>(evaluator)], rule, values, state, lamps);
        }
    }
}

} // namespace ruftaslot::engine
