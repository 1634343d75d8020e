// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/control.h"
#include "toolkit/file_list.h"
#include "toolkit/form.h"

namespace ruftaslot::forms {

// The greeting window with the player roster in Frame1, as designed. No handlers.
class FrmGreeting : public toolkit::Form {
public:
    explicit FrmGreeting(toolkit::Screen& screen);

    toolkit::Frame* Frame1 = nullptr;
    toolkit::FileList* File1 = nullptr;
    toolkit::Button* Command4 = nullptr; // Add New Player
    toolkit::Button* Command5 = nullptr; // Remove Player
    toolkit::Button* Command6 = nullptr; // Play
    toolkit::TextBox* Text2 = nullptr;
    toolkit::Button* Command2 = nullptr; // Exit
    toolkit::Button* Command1 = nullptr; // Accept
    toolkit::TextBox* Text1 = nullptr;
    toolkit::Label* Label2 = nullptr;
    toolkit::Label* Label1 = nullptr;

protected:
    void applyDesign() override;
};

} // namespace ruftaslot::forms
