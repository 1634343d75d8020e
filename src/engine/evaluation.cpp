#include "engine/evaluation.h"

#include "engine/pay_table.h"

namespace ruftaslot::engine {

namespace {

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
        const std::int32_t doubling = state.ReelStop4 == kDoubleValue ? 2 : 1;
        if (state.Bet < rule.minimumBet) {
            continue;
        }
        state.LineMultiplier = lineMultiplier(rule, state.Bet);
        // Every paying pattern begins with reel 1.
        if (!contains(evaluator.reels123, state.ReelStop1)) {
            continue;
        }
        const std::uint8_t pattern = static_cast<std::uint8_t>(
            0b1000 | (contains(evaluator.reels123, state.ReelStop2) ? 0b0100 : 0) |
            (contains(evaluator.reels123, state.ReelStop3) ? 0b0010 : 0) |
            (contains(evaluator.reel4, state.ReelStop4) ? 0b0001 : 0));
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            const Payout& payout = evaluator.payouts[static_cast<std::size_t>(i)];
            if (payout.pattern != pattern) {
                continue;
            }
            const std::int32_t factor = pattern == kFourOfAKind ? 1 : doubling;
            state.WinAmount += state.LineMultiplier * payout.base * factor;
            lamps.light(rule.line);
            if (payout.quotaIndex >= 0) {
                auto& counter = state.Quota[static_cast<std::size_t>(payout.quotaIndex)];
                counter = static_cast<std::int16_t>(counter - 1);
            }
            break;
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

void runEvaluators(GameState& state, Lamps& lamps) {
    for (Symbol symbol : kEvaluationOrder) {
        evaluate(symbol, state, lamps);
    }
}

} // namespace ruftaslot::engine
