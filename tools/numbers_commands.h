#pragma once

#include "numbers/pull_run.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ruftaslot::sim {

struct RunRequest {
    std::vector<int> bets;
    std::uint64_t pulls = 0;
    std::uint64_t seed = 0;
    numbers::HoldPolicy holds = numbers::HoldPolicy::Never;
    bool json = false;
    std::string plot; // a picture file, or empty
    int threads = 1;
};

// Plays the run of every bet and prints the par sheet; draws the picture if asked.
void runCommand(const RunRequest& request, std::ostream& out);

// Prints the exact distribution of a natural draw at each bet, enumerating on up
// to threads threads.
void enumerateCommand(const std::vector<int>& bets, bool json, int threads, std::ostream& out);

// Bets as "9", "1-9" or "1,3,7-9"; each 1 to 9, no bet twice. Throws BadRequest.
std::vector<int> parseBets(const std::string& text);

} // namespace ruftaslot::sim
