#pragma once

#include "numbers/tally.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ruftaslot::numbers {

// The gnuplot script that draws the wins by size and the return converging as
// pulls accumulate, one line per bet, into file (SVG, or PNG for a name ending in
// ".png"). The data travel inside the script.
std::string plotScript(const std::vector<Tally>& runs, const std::string& file);

class PlotFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs gnuplot on the script; throws PlotFailed when it cannot.
void drawPlot(const std::vector<Tally>& runs, const std::string& file);

} // namespace ruftaslot::numbers
