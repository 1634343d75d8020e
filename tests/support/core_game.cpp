#include "support/core_game.h"

#include "sound/cues.h"

namespace ruftaslot::testing {

CoreGame::CoreGame()
    : draws(std::make_unique<engine::ReplayDraws>(std::vector<double>{})),
      machine(state, *draws) {}

void CoreGame::load() {
    if (state.PlayerFile.empty()) {
        state.PlayerName = engine::fixedText("Tester");
        state.PlayerFile = "Tester.rft";
    }
    machine.load();
}

void CoreGame::replay(std::vector<double> values) {
    draws = std::make_unique<engine::ReplayDraws>(std::move(values));
    machine.setDraws(*draws);
}

bool CoreGame::pull() {
    wagering::Outcome outcome;
    if (!machine.pullBegin(outcome)) {
        return false;
    }
    run(std::move(outcome));
    while (!machine.pullStep()) {
    }
    run(machine.pullFinish());
    return true;
}

void CoreGame::countUp() {
    // Every tick takes a coin or ends the count-up, so this ends.
    while (countingUp()) {
        tick();
    }
}

void CoreGame::finishBankruptcy() {
    machine.bankruptcyAdvance(wagering::Machine::kBankruptcyMs);
    run(machine.bankruptcyFinish());
}

void CoreGame::run(wagering::Outcome outcome) {
    for (;;) {
        commands.insert(commands.end(), outcome.sounds.begin(), outcome.sounds.end());
        backToGreeting = backToGreeting || outcome.showGreeting;
        if (!outcome.box) {
            return;
        }
        const wagering::Box box = *outcome.box;
        boxes.push_back(box);
        if (box.input) {
            std::string typed;
            if (!m_typed.empty()) {
                typed = m_typed.front();
                m_typed.pop_front();
            }
            outcome = machine.answer(wagering::Answer::Ok, typed);
            continue;
        }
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
        if (command.device != device) {
            continue;
        }
        switch (command.kind) {
        case engine::SoundCommand::Kind::Play: {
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
    for (const auto& box : boxes) {
        result.push_back(box.title);
    }
    return result;
}

} // namespace ruftaslot::testing
