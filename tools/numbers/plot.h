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

// Draws the picture with gnuplot into file (PNG for a name ending in ".png", else
// SVG), writing the file itself; throws PlotFailed naming what failed.
void drawPlot(const std::vector<Tally>& runs, const std::string& file);

} // namespace ruftaslot::numbers
