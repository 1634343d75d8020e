// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "support/scripted_draws.h"
#include "wagering/machine.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruftaslot::testing {

// The machine window's rules alone, without a window: GameState, the session and
// replayed draws. Actions are pressed as a player would press them; every box an
// action shows is answered from a script (with none left: the answer that changes
// nothing), and every sound command and box is recorded in order.
class CoreGame {
public:
    CoreGame();
    CoreGame(const CoreGame&) = delete;
    CoreGame& operator=(const CoreGame&) = delete;

    // The machine window's load, on the state as it stands.
    void load();
    void bet() { run(machine.BET()); }
    void maxBet() { run(machine.MaxBET()); }
    void hold(int index) { run(machine.hold(index)); }
    // PULL, the spin run to its end and the pull ended; false when the pull did not
    // start.
    bool pull();
    // PULL with the spin left under way; false when the pull did not start. Then
    // step() until it returns true: the spin has ended, and the pull with it.
    bool startPull();
    bool step();
    // One tick of the count-up; ticks until the count-up stops.
    void tick() { run(machine.countUpTick()); }
    void countUp();
    // The bankruptcy display to its end, and its statement answered.
    void finishBankruptcy();
    // The first steps of a way out (close box, e&Xit, New Player).
    void close() { run(machine.closeBegin()); }
    // Records what an action did and answers its boxes.
    void run(wagering::Outcome outcome);

    // From now on the draws are these uniform numbers.
    void replay(std::vector<double> values) { draws.replay(std::move(values)); }
    // The uniform number that makes below(n) return v.
    static double u(int v, int n) { return (v + 0.5) / n; }
    // The three braking draws of a spin.
    static std::vector<double> braking();
    // The draws of a pull with no reel held that lands on these stops, which must not
    // pay more than the bet accepts: the stops, a failing draw for every forced-win
    // row, and the braking draws. A losing pull then draws its hold offer.
    static std::vector<double> landingOn(std::array<int, 4> stops);
    // A one-coin pull onto these stops, which must lose on the centre line, whose
    // offer draw shows the Hold buttons. The machine is loaded; the bank holds a coin.
    void offerHolds(std::array<int, 4> stops);
    // A one-coin pull that a forced win brings onto four Kings on the centre line
    // (stops 35, 15, 10, 19): 100 coins to count, the small-win tune and the drop
    // started. Sets CycleBets and Quota so that the forced win comes. The machine is
    // loaded, with nothing bet; the bank holds a coin.
    void winForcedKings();

    // Scripted answers to the next boxes.
    void answer(wagering::Answer answer) { m_answers.push_back(answer); }
    void type(std::string text) { m_typed.push_back(std::move(text)); }
    // Called with every box as it shows, before it is answered.
    std::function<void(const wagering::Box&)> whileOpen;

    const wagering::MachineView& view() const { return machine.view(); }
    bool countingUp() const { return machine.session().countingUp; }
    // The sound commands given so far on a device, as "play FILE FROM", "stop" or
    // "replay if ended".
    std::vector<std::string> sounds(engine::Device device) const;
    std::vector<std::string> titles() const;
    void clear() {
        boxes.clear();
        commands.clear();
    }

    engine::GameState state;
    ScriptedDraws draws;
    wagering::Machine machine;
    std::vector<wagering::Box> boxes;
    std::vector<engine::SoundCommand> commands;
    bool backToGreeting = false;
    // What the actions said to a screen reader, in order.
    std::vector<std::string> said;

private:
    std::deque<wagering::Answer> m_answers;
    // The spin's steps paced so far.
    std::int64_t m_steps = 0;
    std::deque<std::string> m_typed;
};

} // namespace ruftaslot::testing
