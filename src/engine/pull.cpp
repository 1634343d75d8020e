/*
 * Shows on the machine window what the pull core decides. begin() checks the bet, starts the spin
 * tune, has the core choose the outcome with the held reels, darkens the arrows and starts the
 * spin from where the pictures stand. step() advances the spin and places the pictures. finish()
 * or settle() stops the tune and has the core settle the win. m_finished turns spinning() false
 * while the core's spin still exists.
 */
#include "engine/pull.h"

#include "engine/reels.h"
#include "forms/frm_ruftaslot.h"
#include "sound/mm_control.h"

namespace ruftaslot::engine {

namespace {

constexpr int kCountUpInterval = 50;

} // namespace

bool PullSequence::begin() {
    GameState& state = m_machine.state;
    forms::FrmRuftaSlot& form = m_machine.form;
    if (!PullCore::betPlaced(state)) {
        return false;
    }
    sound::startCue(m_machine.devices.MMControl2, sound::Cue::Spin);
    // Read before the core chooses, as the held reels keep their stops and are never marked
    // spinning.
    const HeldReels held = heldReels(form);
    m_core.begin(held);
    // Image2(0), Image2(1), Image2(2), in that order.
    for (PayLine line : {PayLine::Centre, PayLine::Upper, PayLine::Lower}) {
        m_machine.lamps.showDark(line);
    }
    // The spin starts from the pictures' current tops, so the reels move on from where they stand.
    ReelTops tops{};
    for (std::size_t i = 0; i < tops.size(); ++i) {
        tops[i] = form.Picture1[i]->top();
    }
    m_core.startSpin(tops);
    for (std::size_t i = 0; i < tops.size(); ++i) {
        m_undescribed[i] = !held[i];
        if (!held[i]) {
            form.Picture1[i]->setAccessibleDescription(kSpinningDescription);
        }
    }
    m_finished = false;
    return true;
}

void PullSequence::showReels() {
    const Spin& spin = *m_core.spin();
    const ReelTops& tops = spin.tops();
    for (std::size_t i = 0; i < tops.size(); ++i) {
        toolkit::PictureBox& reel = *m_machine.form.Picture1[i];
        // Only a picture whose top changed is moved.
        if (reel.top() != tops[i]) {
            reel.setTop(tops[i]);
        }
        const int number = static_cast<int>(i) + 1;
        // Each spinning reel is described once, on the first step that finds it stopped.
        if (m_undescribed[i] && spin.stopped(number)) {
            m_undescribed[i] = false;
            describeReel(m_machine.state, m_machine.form, number);
        }
    }
}

bool PullSequence::step() {
    Spin* spin = m_core.spin();
    if (spin == nullptr) {
        return true;
    }
    const bool ended = spin->step();
    showReels();
    return ended;
}

void PullSequence::settle() {
    // Run to the end, not skipped: the spin takes its braking draws as a shown one does.
    if (Spin* spin = m_core.spin()) {
        while (!spin->step()) {
        }
    }
    m_finished = true;
    m_machine.devices.MMControl2.Command("stop");
    m_machine.devices.MMControl2.Command("close");
    m_core.finish();
}

void PullSequence::finish() {
    forms::FrmRuftaSlot& form = m_machine.form;
    sound::MMControl& tunes = m_machine.devices.MMControl2;
    m_finished = true;
    tunes.Command("stop");
    tunes.Command("close");
    // The core settles the win; the arrows light in the order the paying lines were found.
    const PullResult& result = m_core.finish();
    for (int i = 0; i < result.lines.count; ++i) {
        m_machine.lamps.showLit(result.lines.lines[static_cast<std::size_t>(i)].line);
    }
    if (result.win > 0) {
        if (result.tune) {
            sound::startCue(tunes, *result.tune);
        }
        sound::startCue(m_machine.devices.MMControl1, sound::Cue::Drop);
        // BET and MaxBET rest from here to the last coin, so no bet or pull can
        // start under the count-up.
        form.Command3->setEnabled(false);
        form.Command5->setEnabled(false);
        form.Timer2->setInterval(kCountUpInterval);
    }
    form.Label7->setCaption(" 0");
    // Hidden first, so an offer from an earlier pull is cleared before a new one is drawn.
    hideHolds(form);
    if (result.holdsOffered) {
        offerHolds(form);
    }
    // PULL stays off until a new bet.
    form.Command1->setEnabled(false);
}

} // namespace ruftaslot::engine
