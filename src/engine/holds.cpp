/*
 * Turns the window's Hold buttons (Command2) into the reels a pull keeps. A click toggles a
 * button's caption between "Hold" and "Held", with held buttons shown bold. heldReels reads back
 * which buttons are held. hideHolds and offerHolds reset every caption to "Hold" and hide or show
 * the buttons, so no reel stays held after either.
 */
#include "engine/holds.h"

#include "forms/frm_ruftaslot.h"

namespace ruftaslot::engine {

namespace {

// The machine window's own font is the toolkit's default, which is not bold.
constexpr bool kWindowFontBold = false;

void setBold(toolkit::Button& button, bool bold) {
    toolkit::Font font = button.font();
    font.bold = bold;
    button.setFont(font);
}

} // namespace

void holdClick(forms::FrmRuftaSlot& form, int index) {
    if (index < 0 || index > 3) {
        return;
    }
    toolkit::Button& button = *form.Command2[static_cast<std::size_t>(index)];
    if (button.caption() == "Hold") {
        button.setCaption("Held");
        setBold(button, !kWindowFontBold);
    } else {
        button.setCaption("Hold");
        setBold(button, kWindowFontBold);
    }
}

// A hidden button counts as not held, even if its caption still reads "Held".
bool isHeld(const toolkit::Button& button) {
    return button.visible() && button.caption() == "Held";
}

HeldReels heldReels(const forms::FrmRuftaSlot& form) {
    HeldReels held{};
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i] = isHeld(*form.Command2[i]);
    }
    return held;
}

void hideHolds(forms::FrmRuftaSlot& form) {
    for (auto* button : form.Command2) {
        button->setCaption("Hold");
        button->setVisible(false);
    }
}

void offerHolds(forms::FrmRuftaSlot& form) {
    for (auto* button : form.Command2) {
        button->setVisible(true);
        button->setCaption("Hold");
    }
}

} // namespace ruftaslot::engine
