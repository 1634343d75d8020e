#include "numbers_commands.h"

#include "numbers/enumeration.h"
#include "numbers/par_sheet.h"
#include "numbers/plot.h"
#include "progress_bar.h"
#include "sim_commands.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <sstream>
#include <thread>

namespace ruftaslot::sim {

namespace {

std::string dump(const numbers::Json& json) {
    return json.dump(-1, ' ', false, numbers::Json::error_handler_t::replace);
}

} // namespace

std::vector<int> parseBets(const std::string& text) {
    std::vector<int> bets;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const auto dash = part.find('-', 1);
        const int low = static_cast<int>(parseWhole(part.substr(0, dash), 1, 9, "a bet"));
        const int high = dash == std::string::npos
                             ? low
                             : static_cast<int>(parseWhole(part.substr(dash + 1), 1, 9, "a bet"));
        if (high < low) {
            throw BadRequest("a range of bets runs upwards, not '" + part + "'");
        }
        for (int bet = low; bet <= high; ++bet) {
            if (std::find(bets.begin(), bets.end(), bet) != bets.end()) {
                throw BadRequest("bet " + std::to_string(bet) + " is named twice");
            }
            bets.push_back(bet);
        }
    }
    if (bets.empty() || text.back() == ',') {
        throw BadRequest("--bet takes bets 1 to 9, as 9, 1-9 or 1,3,9");
    }
    return bets;
}

void runCommand(const RunRequest& request, std::ostream& out) {
    std::atomic<std::uint64_t> done{0};
    ProgressBar bar(request.pulls * request.bets.size());
    auto work = std::async(std::launch::async, [&] {
        std::vector<numbers::Tally> runs;
        for (int bet : request.bets) {
            const numbers::RunSpec spec{bet, request.pulls, request.seed, request.holds};
            runs.push_back(numbers::runPulls(spec, request.threads, &done));
        }
        return runs;
    });
    while (work.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        bar.show(done.load());
    }
    bar.clear();
    const std::vector<numbers::Tally> runs = work.get();
    const numbers::RunHeading heading{request.pulls, request.seed, request.holds};
    if (request.json) {
        out << dump(numbers::parSheetJson(heading, runs)) << '\n';
    } else {
        out << numbers::parSheetText(heading, runs);
    }
    if (!request.plot.empty()) {
        numbers::drawPlot(runs, request.plot);
    }
}

void enumerateCommand(const std::vector<int>& bets, bool json, int threads, std::ostream& out) {
    // Bets are independent: enumerate them side by side, print them in order.
    std::vector<numbers::Enumeration> results(bets.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < bets.size(); i = next++) {
            results[i] = numbers::enumerateBet(bets[i]);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    for (const numbers::Enumeration& enumeration : results) {
        if (json) {
            out << dump(numbers::enumerationJson(enumeration)) << '\n';
        } else {
            out << numbers::enumerationText(enumeration) << '\n';
        }
    }
}

} // namespace ruftaslot::sim
