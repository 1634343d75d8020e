#include "engine/evaluation.h"

#include "engine/pay_table.h"

namespace ruftaslot::engine {

namespace {

// Where each symbol comes in the order a pull runs the evaluators.
constexpr std::array<int, kPayingSymbols> kEvaluationRank = [] {
    std::array<int, kPayingSymbols> rank{};
    for (std::size_t i = 0; i < kEvaluationOrder.size(); ++i) {
        rank[static_cast<std::size_t>(kEvaluationOrder[i])] = static_cast<int>(i);
    }
    return rank;
}();

struct PayingLine {
    int rank;
    PayLine line;
    const Payout* payout;
    Symbol symbol;
    std::int32_t amount;
};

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

void runEvaluators(GameState& state, Lamps& lamps, LineWins* wins) {
    // Every paying pattern begins with reel 1, so on each line only the evaluator
    // of the symbol reel 1 shows can pay. Each line is tested against that one
    // alone; the paying lines are then settled in the order the ten evaluators,
    // run one after another, would settle them (lamps and all).
    std::array<PayingLine, 3> paying{};
    int count = 0;
    for (const LineRule& rule : kLineRules) {
        if (state.Bet < rule.minimumBet) {
            continue;
        }
        state.LineMultiplier = lineMultiplier(rule, state.Bet);
        const int value1 = state.ReelStop1 - rule.offset;
        if (value1 < kFirstCell || value1 > kLastCell) {
            continue;
        }
        const Symbol symbol = kStrip[static_cast<std::size_t>(value1 - kFirstCell)];
        const Evaluator& evaluator = evaluatorOf(symbol);
        const int value4 = state.ReelStop4 - rule.offset;
        const std::uint8_t pattern = static_cast<std::uint8_t>(
            0b1000 | (contains(evaluator.reels123, state.ReelStop2 - rule.offset) ? 0b0100 : 0) |
            (contains(evaluator.reels123, state.ReelStop3 - rule.offset) ? 0b0010 : 0) |
            (contains(evaluator.reel4, value4) ? 0b0001 : 0));
        for (int i = 0; i < evaluator.payoutCount; ++i) {
            const Payout& payout = evaluator.payouts[static_cast<std::size_t>(i)];
            if (payout.pattern != pattern) {
                continue;
            }
            const std::int32_t factor = pattern != kFourOfAKind && value4 == kDoubleValue ? 2 : 1;
            PayingLine found{kEvaluationRank[static_cast<std::size_t>(symbol)], rule.line, &payout,
                             symbol, state.LineMultiplier * payout.base * factor};
            // Lines come in order, so a line goes after every earlier line of its rank.
            int at = count;
            while (at > 0 && paying[static_cast<std::size_t>(at - 1)].rank > found.rank) {
                paying[static_cast<std::size_t>(at)] = paying[static_cast<std::size_t>(at - 1)];
                --at;
            }
            paying[static_cast<std::size_t>(at)] = found;
            ++count;
            break;
        }
    }
    if (wins != nullptr) {
        wins->count = count;
    }
    for (int i = 0; i < count; ++i) {
        const PayingLine& line = paying[static_cast<std::size_t>(i)];
        state.WinAmount += line.amount;
        lamps.light(line.line);
        if (line.payout->quotaIndex >= 0) {
            auto& counter = state.Quota[static_cast<std::size_t>(line.payout->quotaIndex)];
            counter = static_cast<std::int16_t>(counter - 1);
        }
        if (wins != nullptr) {
            wins->lines[static_cast<std::size_t>(i)] = LineWin{
                line.symbol, line.line, line.payout->pattern, line.amount, line.payout->quotaIndex};
        }
    }
}

} // namespace ruftaslot::engine
