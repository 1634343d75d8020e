// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "numbers/tally.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ruftaslot::numbers {

enum class PlotFormat { Svg, Png };

// The gnuplot script that draws the wins by size and the return converging as
// pulls accumulate, one line per bet, onto standard output. The data travel
// inside the script.
std::string plotScript(const std::vector<Tally>& runs, PlotFormat format);

class PlotFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// PNG for a file name ending in ".png", else SVG.
PlotFormat plotFormatOf(const std::string& file);

// Draws the picture with gnuplot and returns its bytes; gnuplot is never told a
// file name. Throws PlotFailed naming what failed.
std::string drawPicture(const std::vector<Tally>& runs, PlotFormat format);

} // namespace ruftaslot::numbers
