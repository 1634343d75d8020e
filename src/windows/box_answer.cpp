// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/box_answer.h"

namespace ruftaslot::windows {

// For an input box the game always gets Ok together with the typed text. For a message box it gets
// the answer the dialog returned.
wagering::Outcome answerBox(toolkit::Dialogs& dialogs, session::Game& game,
                            const wagering::Box& box) {
    if (box.input) {
        const std::string typed = dialogs.input(box.text, box.title, box.defaultText);
        return game.answer(wagering::Answer::Ok, typed);
    }
    return game.answer(dialogs.message(box.text, box.title, box.buttons));
}

} // namespace ruftaslot::windows
