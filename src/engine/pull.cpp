#include "engine/pull.h"

#include "engine/evaluation.h"
#include "engine/pull_core.h"
#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"

namespace ruftaslot::engine {

namespace {

constexpr int kCountUpInterval = 50;

} // namespace

std::optional<sound::Cue> winCue(std::int32_t win) {
    if (win > 290) {
        return sound::Cue::Jackpot;
    }
    if (win > 150) {
        return sound::Cue::BigWin;
    }
    if (win > 60) {
        return sound::Cue::SmallWin;
    }
    return std::nullopt;
}

const char* winTune(std::int32_t win) {
    const std::optional<sound::Cue> cue = winCue(win);
    return cue ? sound::cueSound(*cue).file : nullptr;
}

bool PullSequence::begin() {
    GameState& state = m_machine.state;
    forms::FrmRuftaSlot& form = m_machine.form;
    if (state.Bet == 0) {
        return false;
    }
    sound::startCue(m_machine.devices.MMControl2, sound::Cue::Spin);
    const HeldReels held = heldReels(form);
    m_outcome = chooseOutcome(state, held, m_machine.draws, m_machine.lamps);
    state.LampTop = state.LampCentre = state.LampBottom = kFalse;
    for (auto* arrow : form.Image2) {
        arrow->setPicture(m_machine.pictures.load(kDarkArrow), kDarkArrow);
    }
    m_spin.emplace(state, form, held, m_machine.draws);
    m_finished = false;
    return true;
}

bool PullSequence::step() { return !m_spin || m_spin->step(); }

void PullSequence::finish() {
    GameState& state = m_machine.state;
    forms::FrmRuftaSlot& form = m_machine.form;
    sound::MMControl& tunes = m_machine.devices.MMControl2;
    m_finished = true;
    tunes.Command("stop");
    tunes.Command("close");
    runEvaluators(state, m_machine.lamps);
    if (state.WinAmount > 0) {
        addCoins(state.CyclePaid, state.WinAmount);
        state.WinShowing = kTrue;
        if (const std::optional<sound::Cue> tune = winCue(state.WinAmount)) {
            sound::startCue(tunes, *tune);
        }
        sound::startCue(m_machine.devices.MMControl1, sound::Cue::Drop);
        // BET and MaxBET rest from here to the last coin, so no bet or pull can
        // start under the count-up.
        form.Command3->setEnabled(false);
        form.Command5->setEnabled(false);
        form.Timer2->setInterval(kCountUpInterval);
    }
    form.Label7->setCaption(" 0");
    state.Bet = 0;
    hideHolds(form);
    m_holdsOffered = false;
    if (state.WinAmount == 0 && drawHoldOffer(m_machine.draws)) {
        offerHolds(form);
        m_holdsOffered = true;
    }
    form.Command1->setEnabled(false);
}

bool PullSequence::run() {
    if (!begin()) {
        return false;
    }
    while (!step()) {
    }
    finish();
    return true;
}

} // namespace ruftaslot::engine
