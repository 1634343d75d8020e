// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/core_game.h"

#include "engine/forced_wins.h"
#include "sound/cues.h"

#include <stdexcept>

namespace ruftaslot::testing {

// The machine is given references to state and draws; replay({}) starts the draw script empty.
CoreGame::CoreGame() : machine(state, draws) { draws.replay({}); }

void CoreGame::load() {
    // The tester's name and file are set only when no file is set, so a test that named its own
    // player keeps it.
    if (state.PlayerFile.empty()) {
        state.PlayerName = engine::fixedText("Tester");
        state.PlayerFile = "Tester.rft";
    }
    machine.load();
}

std::vector<double> CoreGame::braking() { return {u(50, 200), u(120, 200), u(10, 200)}; }

// Draw order: the four stops, then one draw for each forced-win row, 0 for an EqualsOne row and 5
// for any other, out of its drawBelow, then the braking draws.
std::vector<double> CoreGame::landingOn(std::array<int, 4> stops) {
    std::vector<double> values;
    for (int stop : stops) {
        values.push_back(u(stop, engine::kStops));
    }
    for (const auto& row : engine::kForcedRows) {
        values.push_back(u(row.test == engine::ChanceTest::EqualsOne ? 0 : 5, row.drawBelow));
    }
    for (double value : braking()) {
        values.push_back(value);
    }
    return values;
}

void CoreGame::offerHolds(std::array<int, 4> stops) {
    std::vector<double> values = landingOn(stops);
    // The extra draw after the pull's draws is the one the header calls the hold offer.
    values.push_back(u(4, 12));
    replay(std::move(values));
    bet();
    if (!pull() || !view().holdsShown) {
        throw std::logic_error("the pull did not offer the Hold buttons");
    }
}

void CoreGame::winForcedKings() {
    // The coin makes CycleBets 10, inside bet 1's window; the first draw of the rows
    // passes, and the win kind, reel 4, the line and reels 3 and 4's entries follow.
    state.CycleBets = 9;
    // Every quota is cleared and only entry 14 is set to 1.
    state.Quota.fill(0);
    state.Quota[14] = 1;
    std::vector<double> values = {u(3, 38),  u(10, 38), u(20, 38), u(30, 38), u(1, 2),
                                  u(14, 20), u(9, 38),  u(1, 3),   u(0, 8),   u(2, 8)};
    for (double value : braking()) {
        values.push_back(value);
    }
    replay(std::move(values));
    bet();
    // The pull must start and must end with a win of exactly 100.
    if (!pull() || state.WinAmount != 100) {
        throw std::logic_error("the pull did not force four Kings");
    }
}

bool CoreGame::startPull() {
    // When a spin is already under way, PULL is still sent and its outcome recorded, but the step
    // count is kept and false returned.
    if (machine.spinning()) {
        run(machine.PULL());
        return false;
    }
    run(machine.PULL());
    m_steps = 0;
    return machine.spinning();
}

bool CoreGame::step() {
    // The first moment at which one step more is due.
    ++m_steps;
    const std::int64_t perSecond = wagering::Machine::kStepsPerSecond;
    // Ceiling division gives the millisecond mark of step m_steps: if there were 60 steps a
    // second, step 1 would fall at 17 ms and step 3 at 50 ms.
    run(machine.paceTick((m_steps * 1000 + perSecond - 1) / perSecond));
    return !machine.spinning();
}

bool CoreGame::pull() {
    if (!startPull()) {
        return false;
    }
    // There is no cap on steps; the loop relies on the machine ending the spin.
    while (!step()) {
    }
    return true;
}

void CoreGame::countUp() {
    // Every tick takes a coin or ends the count-up, so this ends.
    while (countingUp()) {
        tick();
    }
}

void CoreGame::finishBankruptcy() { run(machine.paceTick(wagering::Machine::kBankruptcyMs)); }

// Each answer can bring another box, so the loop goes on until an outcome has no box, recording
// sounds, greeting and announcement each time round.
void CoreGame::run(wagering::Outcome outcome) {
    for (;;) {
        commands.insert(commands.end(), outcome.sounds.begin(), outcome.sounds.end());
        backToGreeting = backToGreeting || outcome.showGreeting;
        if (!outcome.announcement.empty()) {
            said.push_back(outcome.announcement);
        }
        if (!outcome.box) {
            return;
        }
        const wagering::Box box = *outcome.box;
        boxes.push_back(box);
        // The hook sees the box before it is answered.
        if (whileOpen) {
            whileOpen(box);
        }
        if (box.input) {
            std::string typed;
            // An input box is always answered Ok, with the next scripted text or an empty string
            // when none is left.
            if (!m_typed.empty()) {
                typed = m_typed.front();
                m_typed.pop_front();
            }
            outcome = machine.answer(wagering::Answer::Ok, typed);
            continue;
        }
        // Other boxes get the next scripted answer; with none left, declined picks the answer for
        // that box.
        wagering::Answer answer = wagering::declined(box);
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        outcome = machine.answer(answer);
    }
}

std::vector<std::string> CoreGame::sounds(engine::Device device) const {
    std::vector<std::string> lines;
    for (const engine::SoundCommand& command : commands) {
        // Commands for other devices are skipped; the order of this device's commands is kept.
        if (command.device != device) {
            continue;
        }
        switch (command.kind) {
        case engine::SoundCommand::Kind::Play: {
            // A play line names the cue's file and its starting point as looked up from the cue.
            const sound::CueSound& cue = sound::cueSound(command.cue);
            lines.push_back(std::string("play ") + cue.file + " " + std::to_string(cue.from));
            break;
        }
        case engine::SoundCommand::Kind::Stop:
            lines.emplace_back("stop");
            break;
        case engine::SoundCommand::Kind::ReplayIfEnded:
            lines.emplace_back("replay if ended");
            break;
        }
    }
    return lines;
}

std::vector<std::string> CoreGame::titles() const {
    std::vector<std::string> result;
    // Titles come in the order the boxes showed since the last clear().
    for (const auto& box : boxes) {
        result.push_back(box.title);
    }
    return result;
}

} // namespace ruftaslot::testing
