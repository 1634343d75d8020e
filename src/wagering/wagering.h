#pragma once

#include "engine/machine.h"
#include "toolkit/dialogs.h"

#include <functional>

namespace ruftaslot::wagering {

// What the betting, count-up, loan and bankruptcy handlers work on: the machine
// window with its state and devices, the dialogs, and the way back to the
// greeting window.
struct Desk {
    engine::Machine machine;
    toolkit::Dialogs& dialogs;
    std::function<void()> showGreeting;
};

} // namespace ruftaslot::wagering
