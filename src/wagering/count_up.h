#pragma once

#include "wagering/wagering.h"

namespace ruftaslot::wagering {

// Timer2's tick: one coin of the win into the bank, to the loan office as tax, or
// half and half while a loan is repaid; the last coin stops the count-up, the
// sounds, and gives BET and MaxBET back. A message box stops the timer while it
// is open. A tick with no coins left only ends the count-up.
void countUpTick(Desk& desk);

// Counts whatever is left of a win at once, by the same rules, without sounds or
// messages (the window is closing).
void countRestAtOnce(Desk& desk);

} // namespace ruftaslot::wagering
