#include "sim_commands.h"

#include "engine/evaluation.h"
#include "engine/lamps.h"
#include "engine/outcome.h"

#include <charconv>
#include <cmath>
#include <istream>

namespace ruftaslot::sim {

namespace {

template <class T>
T wholeField(const Json& request, const char* key, std::int64_t low, std::int64_t high,
             T fallback) {
    if (!request.contains(key)) {
        return fallback;
    }
    const Json& value = request[key];
    if (!value.is_number_integer()) {
        throw BadRequest(std::string(key) + " must be a whole number");
    }
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
        throw BadRequest(std::string(key) + " is out of range");
    }
    return static_cast<T>(number);
}

template <std::size_t N>
std::array<std::int16_t, N> wholeArray(const Json& value, const char* key, std::int64_t low,
                                       std::int64_t high) {
    if (!value.is_array() || value.size() != N) {
        throw BadRequest(std::string(key) + " must be an array of " + std::to_string(N) +
                         " whole numbers");
    }
    std::array<std::int16_t, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!value[i].is_number_integer()) {
            throw BadRequest(std::string(key) + " must hold whole numbers");
        }
        const auto number = value[i].get<std::int64_t>();
        if (number < low || number > high) {
            throw BadRequest(std::string(key) + " is out of range");
        }
        result[i] = static_cast<std::int16_t>(number);
    }
    return result;
}

MachineSetup setupFrom(const Json& request) {
    MachineSetup setup;
    setup.bet = wholeField<int>(request, "bet", 0, 9, -1);
    if (setup.bet < 0) {
        throw BadRequest("bet is missing");
    }
    setup.cycleBets = wholeField<std::int32_t>(request, "cycle_bets", INT32_MIN, INT32_MAX, -1);
    if (!request.contains("cycle_bets")) {
        throw BadRequest("cycle_bets is missing");
    }
    setup.cyclePaid = wholeField<std::int32_t>(request, "cycle_paid", INT32_MIN, INT32_MAX, 0);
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
        for (const Json& reel : held) {
            if (!reel.is_number_integer() || reel.get<std::int64_t>() < 1 ||
                reel.get<std::int64_t>() > 4) {
                throw BadRequest("held must name reels 1 to 4");
            }
            setup.held[static_cast<std::size_t>(reel.get<int>() - 1)] = true;
        }
    }
    return setup;
}

std::vector<double> drawsFrom(const Json& request) {
    if (!request.contains("draws") || !request["draws"].is_array()) {
        throw BadRequest("draws must be an array of numbers in [0, 1)");
    }
    std::vector<double> values;
    for (const Json& u : request["draws"]) {
        if (!u.is_number()) {
            throw BadRequest("draws must be numbers in [0, 1)");
        }
        values.push_back(checkUniform(u.get<double>()));
    }
    return values;
}

} // namespace

Json lampsJson(const engine::GameState& state) {
    return Json{{"upper", state.LampTop != 0},
                {"centre", state.LampCentre != 0},
                {"lower", state.LampBottom != 0}};
}

Json stopsJson(const engine::GameState& state) {
    return Json::array({state.ReelStop1, state.ReelStop2, state.ReelStop3, state.ReelStop4});
}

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
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        throw BadRequest(what + " must be a whole number, not '" + text + "'");
    }
    if (value < low || value > high) {
        throw BadRequest(what + " must lie from " + std::to_string(low) + " to " +
                         std::to_string(high));
    }
    return value;
}

double checkUniform(double u) {
    if (!std::isfinite(u) || u < 0.0 || u >= 1.0) {
        throw BadRequest("a draw must be a number in [0, 1)");
    }
    return u;
}

std::vector<double> readDraws(std::istream& in) {
    std::vector<double> values;
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        const std::string text = line.substr(first, last - first + 1);
        double value = 0;
        auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || ptr != text.data() + text.size()) {
            throw BadRequest("a draw must be a number in [0, 1), not '" + text + "'");
        }
        values.push_back(checkUniform(value));
    }
    return values;
}

Json evaluateCommand(int bet, const std::array<std::int16_t, 4>& stops) {
    MachineSetup setup;
    setup.bet = bet;
    setup.stops = stops;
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
    const auto before = draws.count();
    const engine::OutcomeReport report = engine::chooseOutcome(state, setup.held, draws, lamps);
    Json forced = nullptr;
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

std::string batchAnswer(const std::string& line) {
    try {
        const Json request = Json::parse(line);
        if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
            throw BadRequest("a request is an object with a \"cmd\"");
        }
        const std::string cmd = request["cmd"].get<std::string>();
        if (cmd == "evaluate") {
            const int bet = wholeField<int>(request, "bet", 0, 9, -1);
            if (bet < 0 || !request.contains("stops")) {
                throw BadRequest("evaluate needs bet and stops");
            }
            return evaluateCommand(bet, wholeArray<4>(request["stops"], "stops", -1000, 1000))
                .dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        if (cmd == "choose") {
            const MachineSetup setup = setupFrom(request);
            engine::ReplayDraws draws(drawsFrom(request));
            return chooseCommand(setup, draws).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        if (cmd == "pull") {
            const MachineSetup setup = setupFrom(request);
            engine::ReplayDraws draws(drawsFrom(request));
            return pullCommand(setup, draws).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        throw BadRequest("unknown cmd \"" + cmd + "\"");
    } catch (const engine::DrawsExhausted& error) {
        return Json{{"error", error.what()}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& error) {
        return Json{{"error", error.what()}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

} // namespace ruftaslot::sim
