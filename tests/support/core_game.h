#pragma once

#include "engine/draws.h"
#include "engine/game_state.h"
#include "wagering/machine.h"

#include <deque>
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
    void hold(int index) { machine.hold(index); }
    // PULL, the spin run to its end; false when the pull did not start.
    bool pull();
    // One tick of the count-up; ticks until the count-up stops.
    void tick() { run(machine.countUpTick()); }
    void countUp();
    // The bankruptcy display to its end, and its statement answered.
    void finishBankruptcy();
    // The first steps of a way out (close box, e&Xit, New Player).
    void close() { run(machine.closeBegin()); }
    // Replaces the draws with these uniform numbers.
    void replay(std::vector<double> values);

    // Scripted answers to the next boxes.
    void answer(wagering::Answer answer) { m_answers.push_back(answer); }
    void type(std::string text) { m_typed.push_back(std::move(text)); }

    const wagering::MachineView& view() const { return machine.view(); }
    bool countingUp() const { return machine.session().countingUp; }
    // The sound commands given so far on a device, as "play FILE FROM" or "stop".
    std::vector<std::string> sounds(engine::Device device) const;
    std::vector<std::string> titles() const;
    void clear() {
        boxes.clear();
        commands.clear();
    }

    engine::GameState state;
    std::unique_ptr<engine::Draws> draws;
    wagering::Machine machine;
    std::vector<wagering::Box> boxes;
    std::vector<engine::SoundCommand> commands;
    bool backToGreeting = false;

private:
    void run(wagering::Outcome outcome);
    std::deque<wagering::Answer> m_answers;
    std::deque<std::string> m_typed;
};

} // namespace ruftaslot::testing
