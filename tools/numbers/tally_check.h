// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/pull_run.h"
#include "numbers/tally.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ruftaslot::numbers {

// Refuses a tally of pulls at a bet of 1 to 9 that no run under this hold rule
// could have counted: a count above the pulls it is part of, figures that do not
// add up to the whole they split, wins the pay table cannot pay, cycles that do
// not fit the pulls, a trace at other pulls than tracePulls (counted from the
// tally's first pull). Throws std::invalid_argument naming `where` and the
// figure. Sums are taken wide, so no figure passes by wrapping.
void checkTally(const Tally& tally, HoldPolicy holds, const std::vector<std::uint64_t>& tracePulls,
                const std::string& where);

} // namespace ruftaslot::numbers
