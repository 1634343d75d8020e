#include "numbers/plot.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace ruftaslot::numbers {

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A file name inside a gnuplot string in single quotes.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return out + "'";
}

} // namespace

std::string plotScript(const std::vector<Tally>& runs, const std::string& file) {
    std::ostringstream out;
    out.precision(9);
    if (endsWith(file, ".png")) {
        out << "set terminal pngcairo size 1400,560 font 'DejaVu Sans,11'\n";
    } else {
        out << "set terminal svg size 1400,560 font 'DejaVu Sans,11' background '#ffffff'\n";
    }
    out << "set output " << quoted(file) << "\n";
    // One colour per bet, the same in both panels.
    const char* colours[] = {"#1b9e77", "#d95f02", "#7570b3", "#e7298a", "#66a61e",
                             "#e6ab02", "#a6761d", "#1f78b4", "#444444"};
    for (int i = 0; i < 9; ++i) {
        out << "set linetype " << i + 1 << " linecolor rgb '" << colours[i] << "'\n";
    }
    // Wins by size: share of pulls in each bin, one column per bet.
    out << "$bins << EOD\n";
    for (int b = 0; b < kBins; ++b) {
        out << '"' << binName(b) << '"';
        for (const Tally& run : runs) {
            const double share =
                run.pulls == 0 ? 0.0
                               : static_cast<double>(run.bins[static_cast<std::size_t>(b)].count) /
                                     static_cast<double>(run.pulls);
            out << ' ' << (share > 0 ? share * 100 : 1e-9);
        }
        out << '\n';
    }
    out << "EOD\n";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        out << "$trace" << r << " << EOD\n";
        for (const TracePoint& point : runs[r].trace) {
            out << point.pulls << ' '
                << static_cast<double>(point.won) /
                       (static_cast<double>(point.pulls) * runs[r].bet) * 100
                << '\n';
        }
        out << "EOD\n";
    }
    out << "set multiplot layout 1,2\n"
        << "set title 'Wins by size'\nset xlabel 'coins won by a pull'\n"
        << "set ylabel 'share of pulls (%)'\nset logscale y\nset yrange [0.0001:100]\n"
        << "set style data histogram\nset style histogram clustered gap 1\n"
        << "set style fill solid 0.8 border -1\nset boxwidth 0.9\nset xtics rotate by -45\n"
        << "set key top right\nset grid ytics\n"
        << "plot ";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        out << (r == 0 ? "" : ", ") << "$bins using " << r + 2 << (r == 0 ? ":xtic(1)" : "")
            << " linetype " << runs[r].bet << " title 'bet " << runs[r].bet << "'";
    }
    out << "\nunset logscale\nunset style\nset style data lines\nset xtics norotate\n"
        << "set title 'Return as pulls accumulate'\nset xlabel 'pulls'\n"
        << "set ylabel 'coins won per coin bet (%)'\nset logscale x\nset format x '10^{%L}'\n"
        << "set autoscale y\nset grid xtics ytics\nset key outside right top\n";
    const std::uint64_t lastPull =
        runs.empty() || runs[0].trace.empty() ? 100 : runs[0].trace.back().pulls;
    out << "set xrange [100:" << std::max<std::uint64_t>(lastPull, 1000) << "]\n"
        << "plot 100 title 'even' dashtype 2 linecolor rgb 'gray'";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        out << ", $trace" << r << " using 1:2 with lines linewidth 2 linetype " << runs[r].bet
            << " title 'bet " << runs[r].bet << "'";
    }
    out << "\nunset multiplot\nset output\n";
    return out.str();
}

void drawPlot(const std::vector<Tally>& runs, const std::string& file) {
    FILE* gnuplot = popen("gnuplot", "w");
    if (gnuplot == nullptr) {
        throw PlotFailed("cannot start gnuplot");
    }
    const std::string script = plotScript(runs, file);
    std::fwrite(script.data(), 1, script.size(), gnuplot);
    const int status = pclose(gnuplot);
    if (status != 0) {
        throw PlotFailed("gnuplot could not draw '" + file +
                         "' (is gnuplot installed? apt-get install gnuplot-nox)");
    }
}

} // namespace ruftaslot::numbers
