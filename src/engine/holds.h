#pragma once

#include <array>

namespace ruftaslot::forms {
class FrmRuftaSlot;
}
namespace ruftaslot::toolkit {
class Button;
}

namespace ruftaslot::engine {

using HeldReels = std::array<bool, 4>;

// Click on Hold button i (0..3): "Hold" becomes "Held" with its text weight set
// against the window's font, and back.
void holdClick(forms::FrmRuftaSlot& form, int index);

// A reel is held exactly when its button is visible and shows "Held".
bool isHeld(const toolkit::Button& button);
HeldReels heldReels(const forms::FrmRuftaSlot& form);

// The end of a pull: every button back to "Hold" and hidden.
void hideHolds(forms::FrmRuftaSlot& form);
// Offers the buttons: each shown, then captioned "Hold".
void offerHolds(forms::FrmRuftaSlot& form);

} // namespace ruftaslot::engine
