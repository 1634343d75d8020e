// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/reel_strip.h"
#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

#include <array>

namespace ruftaslot::forms {

// The machine window as designed: its controls, named as the window designer
// named them, with their places, sizes, colours and captions. No handlers.
class FrmRuftaSlot : public toolkit::Form {
public:
    explicit FrmRuftaSlot(toolkit::Screen& screen);

    static constexpr int kWidth = 9720;
    static constexpr int kHeight = 6900;
    static constexpr int kLeft = -45;
    static constexpr int kTop = -45;
    // Where a reel picture stands before the load places it.
    static constexpr int kDesignReelTop = engine::kDesignReelTop;

    toolkit::Button* Command1 = nullptr; // PULL
    toolkit::PictureBox* Picture3 = nullptr;
    toolkit::Button* Command5 = nullptr;        // MaxBET
    toolkit::Button* Command3 = nullptr;        // BET
    std::array<toolkit::Button*, 4> Command2{}; // Hold
    toolkit::PictureBox* Picture7 = nullptr;
    toolkit::PictureBox* Picture6 = nullptr;
    toolkit::PictureBox* Picture2 = nullptr;
    std::array<toolkit::PictureBox*, 4> Picture1{}; // the reels
    toolkit::PictureBox* Picture4 = nullptr;
    toolkit::PictureBox* Picture5 = nullptr;
    toolkit::Label* Label16 = nullptr;
    toolkit::Label* Label15 = nullptr;
    toolkit::Image* Image4 = nullptr;
    toolkit::Label* Label21 = nullptr;
    toolkit::Label* Label20 = nullptr;
    toolkit::Label* Label19 = nullptr;
    toolkit::Label* Label18 = nullptr;
    toolkit::Label* Label17 = nullptr;
    toolkit::Label* Label13 = nullptr;
    toolkit::Label* Label12 = nullptr;
    toolkit::Label* Label11 = nullptr;
    toolkit::Label* Label10 = nullptr;
    toolkit::Label* Label9 = nullptr;
    toolkit::Image* Image3 = nullptr;
    std::array<toolkit::Image*, 3> Image2{}; // pay-line arrows: centre, upper, lower
    toolkit::Line* Line2 = nullptr;
    toolkit::Line* Line1 = nullptr;
    toolkit::Label* Label8 = nullptr;
    toolkit::Label* Label7 = nullptr;
    toolkit::Label* Label6 = nullptr;
    toolkit::Label* Label5 = nullptr;
    toolkit::Label* Label4 = nullptr;
    toolkit::Label* Label3 = nullptr;
    toolkit::Label* Label2 = nullptr;
    toolkit::Label* Label1 = nullptr;
    toolkit::Image* Image1 = nullptr;
    toolkit::Timer* Timer1 = nullptr;
    toolkit::Timer* Timer2 = nullptr;

    toolkit::MenuItem* mnugame = nullptr;
    toolkit::MenuItem* mnuexit = nullptr;
    toolkit::MenuItem* mnunew = nullptr;
    toolkit::MenuItem* mnuhelp = nullptr;
    toolkit::MenuItem* mnuabout = nullptr;
    toolkit::MenuItem* mnumhelp = nullptr;

protected:
    void applyDesign() override;
};

} // namespace ruftaslot::forms
