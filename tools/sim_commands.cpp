// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_commands.h"

#include "engine/evaluation.h"
#include "engine/lamps.h"
#include "engine/outcome.h"

#include "safe_text.h"
#include "strict_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <string_view>

namespace ruftaslot::sim {

namespace {

// A bad value in a message shows at most 40 bytes of its compact dump, then "...".
constexpr std::size_t kShownBytes = 40;

// Text for an error message, cut short: a bad value may be most of a long line.
std::string cut(const std::string& text) { return shownSafely(text, kShownBytes); }

// A one-line dump, with no indent. The replace handler substitutes invalid UTF-8 instead of
// throwing, so a message about a malformed string can still be built, escaped and cut.
std::string shown(const Json& value) {
    return cut(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A whole number of a request in low..high; errors name the field and the value.
std::int64_t whole(const Json& value, const std::string& name, std::int64_t low,
                   std::int64_t high) {
    // Floats such as 1.5, strings, booleans and null fail here. Signed and unsigned integers both
    // pass to the range check.
    if (!value.is_number_integer()) {
        throw BadRequest(name + " must be a whole number, not " + shown(value));
    }
    // Integers past the signed range arrive unsigned; read as signed they would wrap.
    const bool fits = !value.is_number_unsigned() ||
                      value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX);
    // The 0 is never returned: when the value does not fit, the next test throws. For example,
    // 9223372036854775808 arrives unsigned, exceeds INT64_MAX and gets the range message.
    const std::int64_t number = fits ? value.get<std::int64_t>() : 0;
    if (!fits || number < low || number > high) {
        throw BadRequest(name + " must lie from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not " + shown(value));
    }
    return number;
}

// A missing key returns the fallback unchecked against low..high. A caller can pass an
// out-of-range fallback, as bet's -1, to tell absence from a real value.
template <class T>
T wholeField(const Json& request, const char* key, std::int64_t low, std::int64_t high,
             T fallback) {
    return request.contains(key) ? static_cast<T>(whole(request[key], key, low, high)) : fallback;
}

// The array must hold exactly N elements. Each element is named key[i] in errors, so stops[2]
// points at the third. low..high must lie within int16, because the cast narrows.
template <std::size_t N>
std::array<std::int16_t, N> wholeArray(const Json& value, const char* key, std::int64_t low,
                                       std::int64_t high) {
    if (!value.is_array() || value.size() != N) {
        throw BadRequest(std::string(key) + " must be an array of " + std::to_string(N) +
                         " whole numbers");
    }
    std::array<std::int16_t, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        result[i] = static_cast<std::int16_t>(whole(value[i], name, low, high));
    }
    return result;
}

// Each list holds every key its command accepts, "cmd" included, because allowKeys checks every
// key of the request.
constexpr std::array<std::string_view, 3> kEvaluateKeys = {"cmd", "bet", "stops"};
constexpr std::array<std::string_view, 8> kMachineKeys = {
    "cmd", "bet", "cycle_bets", "cycle_paid", "quota", "stops", "held", "draws"};

// A misspelt key would otherwise leave its field at the default unnoticed.
template <std::size_t N>
void allowKeys(const Json& request, const std::string& cmd,
               const std::array<std::string_view, N>& keys) {
    // The first unknown key throws, listing the allowed keys in array order, e.g. unknown key
    // "bett" (evaluate takes cmd, bet, stops).
    for (const auto& item : request.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            std::string known;
            for (std::string_view key : keys) {
                known += (known.empty() ? "" : ", ") + std::string(key);
            }
            throw BadRequest("unknown key " + shown(Json(item.key())) + " (" + cmd + " takes " +
                             known + ")");
        }
    }
}

MachineSetup setupFrom(const Json& request) {
    MachineSetup setup;
    // A fallback of -1 lies outside 0..9, so a negative bet here can only mean the key was absent.
    setup.bet = wholeField<int>(request, "bet", 0, 9, -1);
    if (setup.bet < 0) {
        throw BadRequest("bet is missing");
    }
    // Checked by presence, because wholeField's fallback 0 is itself a valid count and could not
    // show that the key was absent.
    if (!request.contains("cycle_bets")) {
        throw BadRequest("cycle_bets is missing");
    }
    setup.cycleBets = wholeField<std::int32_t>(request, "cycle_bets", INT32_MIN, INT32_MAX, 0);
    setup.cyclePaid = wholeField<std::int32_t>(request, "cycle_paid", INT32_MIN, INT32_MAX, 0);
    // When quota is absent, setup.quota stays empty, and machineState then fills the table through
    // Reelone rather than using zeros.
    if (request.contains("quota")) {
        setup.quota =
            wholeArray<engine::kWinKinds>(request["quota"], "quota", INT16_MIN, INT16_MAX);
    }
    if (request.contains("stops")) {
        setup.stops = wholeArray<4>(request["stops"], "stops", -1000, 1000);
    }
    if (request.contains("held")) {
        const Json& held = request["held"];
        if (!held.is_array()) {
            throw BadRequest("held must be an array of reels 1 to 4");
        }
        // An empty array holds no reel. Repeats are harmless: [2,2] sets reel 2 once. reel - 1
        // maps reels 1..4 to indexes 0..3.
        for (std::size_t i = 0; i < held.size(); ++i) {
            const auto reel = whole(held[i], "held[" + std::to_string(i) + "]", 1, 4);
            setup.held[static_cast<std::size_t>(reel - 1)] = true;
        }
    }
    return setup;
}

// NaN and infinities fail isfinite. 1.0 itself is refused by the strict upper bound.
bool isUniform(double u) { return std::isfinite(u) && u >= 0.0 && u < 1.0; }

// draws is required even when empty. An empty array passes here and yields no values.
std::vector<double> drawsFrom(const Json& request) {
    if (!request.contains("draws") || !request["draws"].is_array()) {
        throw BadRequest("draws must be an array of numbers in [0, 1)");
    }
    const Json& draws = request["draws"];
    std::vector<double> values;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // is_number also accepts integers, so 0 passes and converts to 0.0 through get<double>.
        if (!draws[i].is_number() || !isUniform(draws[i].get<double>())) {
            throw BadRequest("draws[" + std::to_string(i) + "] must be a number in [0, 1), not " +
                             shown(draws[i]));
        }
        values.push_back(draws[i].get<double>());
    }
    return values;
}

} // namespace

// Any nonzero lamp field shows as true.
Json lampsJson(const engine::GameState& state) {
    return Json{{"upper", state.LampTop != 0},
                {"centre", state.LampCentre != 0},
                {"lower", state.LampBottom != 0}};
}

Json stopsJson(const engine::GameState& state) {
    return Json::array({state.ReelStop1, state.ReelStop2, state.ReelStop3, state.ReelStop4});
}

// The presence of a quota picks the table: a given one is copied as is, otherwise Reelone fills
// it. Stops go through state.stop(reel) for reels 1 to 4.
engine::GameState machineState(const MachineSetup& setup) {
    engine::GameState state;
    state.Bet = setup.bet;
    state.CycleBets = setup.cycleBets;
    state.CyclePaid = setup.cyclePaid;
    if (setup.quota) {
        state.Quota = *setup.quota;
    } else {
        engine::Reelone(state);
    }
    for (int reel = 1; reel <= 4; ++reel) {
        state.stop(reel) = setup.stops[static_cast<std::size_t>(reel - 1)];
    }
    return state;
}

std::int64_t parseWhole(const std::string& text, std::int64_t low, std::int64_t high,
                        const std::string& what) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but no plus sign or whitespace. Anything left unread, as
    // in "12x", leaves ptr short of end.
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Overflow is split from bad syntax, so "99999999999999999999" gets the range message rather
    // than "not a whole number".
    const bool tooLarge = error == std::errc::result_out_of_range;
    if (text.empty() || ptr != end || (error != std::errc() && !tooLarge)) {
        throw BadRequest(what + " must be a whole number, not '" + cut(text) + "'");
    }
    // For example, parseWhole("10", 0, 9, "bet") throws "bet must lie from 0 to 9, not '10'".
    if (tooLarge || value < low || value > high) {
        throw BadRequest(what + " must lie from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + cut(text) + "'");
    }
    return value;
}

Json evaluateCommand(int bet, const std::array<std::int16_t, 4>& stops) {
    MachineSetup setup;
    setup.bet = bet;
    setup.stops = stops;
    // An explicit all-zero quota keeps machineState from calling Reelone, so evaluate reports only
    // what the evaluators leave in Quota.
    setup.quota = std::array<std::int16_t, engine::kWinKinds>{};
    engine::GameState state = machineState(setup);
    engine::Lamps lamps(state);
    engine::runEvaluators(state, lamps);
    return Json{{"win", state.WinAmount},
                {"lamps", lampsJson(state)},
                {"quota", state.Quota},
                {"stops", stopsJson(state)}};
}

Json chooseCommand(const MachineSetup& setup, engine::Draws& draws) {
    engine::GameState state = machineState(setup);
    engine::Lamps lamps(state);
    // The Draws may already have been used, so the count of draws this choice took is the
    // difference from before.
    const auto before = draws.count();
    const engine::OutcomeReport report = engine::chooseOutcome(state, setup.held, draws, lamps);
    Json forced = nullptr;
    // forced stays JSON null when the report forces no outcome.
    if (report.forced) {
        forced = Json{{"kind", report.forced->kind}, {"offset", report.forced->offset}};
    }
    return Json{{"stops", stopsJson(state)},
                {"cycle_bets", state.CycleBets},
                {"cycle_paid", state.CyclePaid},
                {"quota", state.Quota},
                {"forced", forced},
                {"trials", report.trials},
                {"draws", draws.count() - before}};
}

// Brackets are counted with no check that they match. A closer at depth 0 is ignored, and the
// greatest depth ever reached is kept. For example, {"a":[1,"]"]} gives 2.
std::size_t jsonNesting(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // This skips the byte after a backslash inside a string, so \" does not end the
                // string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string batchAnswer(const std::string& line) {
    try {
        // The parser recurses once a level: a line of brackets alone would overflow the stack.
        if (const std::size_t depth = jsonNesting(line); depth > kRequestNesting) {
            throw BadRequest("the request nests arrays and objects " + std::to_string(depth) +
                             " deep; a request needs " + std::to_string(kRequestNesting) +
                             " at most");
        }
        const Json request = parseStrictly(line);
        if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
            throw BadRequest("a request is an object with a \"cmd\"");
        }
        const std::string cmd = request["cmd"].get<std::string>();
        if (cmd == "evaluate") {
            allowKeys(request, cmd, kEvaluateKeys);
            const int bet = wholeField<int>(request, "bet", 0, 9, -1);
            // A request with stops but no bet gets this same message, as does one with a bet but
            // no stops.
            if (bet < 0 || !request.contains("stops")) {
                throw BadRequest("evaluate needs bet and stops");
            }
            return evaluateCommand(bet, wholeArray<4>(request["stops"], "stops", -1000, 1000))
                .dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        if (cmd == "choose") {
            allowKeys(request, cmd, kMachineKeys);
            const MachineSetup setup = setupFrom(request);
            engine::ReplayDraws draws(drawsFrom(request));
            return chooseCommand(setup, draws).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        if (cmd == "pull") {
            allowKeys(request, cmd, kMachineKeys);
            const MachineSetup setup = setupFrom(request);
            engine::ReplayDraws draws(drawsFrom(request));
            return pullCommand(setup, draws).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        // Reached by any string cmd other than the three above.
        throw BadRequest("unknown cmd " + shown(request["cmd"]));
    } catch (const engine::DrawsExhausted& error) {
        return Json{{"error", error.what()}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& error) {
        return Json{{"error", error.what()}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

} // namespace ruftaslot::sim
