#pragma once

#include "wagering/wagering.h"

#include <cstdint>
#include <string>

namespace ruftaslot::wagering {

// The statement shown when a player goes bankrupt: sixteen lines, each ended by CR LF.
std::string bankruptStatement(double bank, double loanOwed);

// Bankrupt: marks the player to be wiped, plays the bankrupt tune, hides the reels
// so "Your Bankrupt" shows, grows and slides the bankruptcy picture into place,
// shows the statement, and goes back to the greeting window. The picture's three
// movements are paced by the caller: begin(), then advance() with the time spent
// until it returns true, then finish(); run() does it all at once.
class BankruptcyDisplay {
public:
    explicit BankruptcyDisplay(Desk& desk) : m_desk(desk) {}

    // How long the three movements take together on screen.
    static constexpr std::int64_t kDurationMs = 2000;

    void begin();
    bool advance(std::int64_t elapsedMs);
    void finish();
    void run();

private:
    void showIteration(std::int64_t iteration);

    Desk& m_desk;
};

} // namespace ruftaslot::wagering
