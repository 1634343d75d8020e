// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/plot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruftaslot::numbers {

namespace {

// Compares the last end.size() characters; text shorter than the ending never matches.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A private temporary file, gone when closed.
struct TemporaryFile {
    // std::tmpfile makes a file that is removed when closed. If none can be made, the constructor
    // throws PlotFailed with the errno text, so a built object always holds an open file.
    TemporaryFile() : file(std::tmpfile()) {
        if (file == nullptr) {
            throw PlotFailed(std::string("cannot make a temporary file: ") + std::strerror(errno));
        }
    }
    // Copying is deleted so that exactly one object closes each FILE.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { std::fclose(file); }
    int fd() const { return fileno(file); }
    std::FILE* file;
};

// Runs gnuplot on the script and returns what it wrote to its standard output.
// Both ends are files, so gnuplot never waits on a full pipe.
std::string runGnuplot(const std::string& script) {
    TemporaryFile input;
    TemporaryFile output;
    // The script is written, flushed down to the descriptor, and rewound. The child's stdin shares
    // this descriptor's offset through dup2, so gnuplot reads from the start.
    if (std::fwrite(script.data(), 1, script.size(), input.file) != script.size() ||
        std::fflush(input.file) != 0 || ::lseek(input.fd(), 0, SEEK_SET) != 0) {
        throw PlotFailed(std::string("cannot write the gnuplot script: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The two temporary files become the child's standard input and output.
    posix_spawn_file_actions_adddup2(&actions, input.fd(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.fd(), STDOUT_FILENO);
    char name[] = "gnuplot";
    char* argv[] = {name, nullptr};
    pid_t pid = 0;
    // posix_spawnp looks gnuplot up on PATH. It returns an error number instead of setting errno,
    // hence strerror(spawned).
    const int spawned = posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw PlotFailed(std::string("cannot start gnuplot: ") + std::strerror(spawned) +
                         " (is gnuplot installed? apt-get install gnuplot-nox)");
    }
    int status = 0;
    // waitpid interrupted by a signal is retried; any other error throws.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw PlotFailed(std::string("lost gnuplot: ") + std::strerror(errno));
        }
    }
    // A non-zero exit, or an end by a signal, counts as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw PlotFailed("gnuplot could not draw the picture");
    }
    std::string picture;
    char block[65536];
    ::lseek(output.fd(), 0, SEEK_SET);
    // Reads until end of file. An interrupted read appends nothing and the loop tries again.
    for (;;) {
        const ssize_t n = ::read(output.fd(), block, sizeof block);
        if (n == 0) {
            break;
        }
        if (n < 0 && errno != EINTR) {
            throw PlotFailed(std::string("cannot read what gnuplot drew: ") + std::strerror(errno));
        }
        picture.append(block, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    // Even a clean exit with empty output is reported as failure.
    if (picture.empty()) {
        throw PlotFailed("gnuplot drew nothing");
    }
    return picture;
}

} // namespace

std::string plotScript(const std::vector<Tally>& runs, PlotFormat format) {
    std::ostringstream out;
    out.precision(9);
    // Both formats use a 1400 by 560 canvas holding the two panels side by side.
    if (format == PlotFormat::Png) {
        out << "set terminal pngcairo size 1400,560 font 'DejaVu Sans,11'\n";
    } else {
        out << "set terminal svg size 1400,560 font 'DejaVu Sans,11' background '#ffffff'\n";
    }
    // One colour per bet, the same in both panels.
    const char* colours[] = {"#1b9e77", "#d95f02", "#7570b3", "#e7298a", "#66a61e",
                             "#e6ab02", "#a6761d", "#1f78b4", "#444444"};
    // Line type i+1 gets colour i, and every series uses the line type equal to its bet, so bet n
    // has the same colour in both panels for bets 1 to 9.
    for (int i = 0; i < 9; ++i) {
        out << "set linetype " << i + 1 << " linecolor rgb '" << colours[i] << "'\n";
    }
    // Wins by size: share of pulls in each bin, one column per bet.
    out << "$bins << EOD\n";
    // One data row per bin: the quoted bin name, then one percentage per run. A zero share is
    // written as 1e-9 because the logarithmic y axis cannot show 0.
    for (int b = 0; b < kBins; ++b) {
        out << '"' << binName(b) << '"';
        for (const Tally& run : runs) {
            const double share =
                run.pulls == 0 ? 0.0
                               : static_cast<double>(run.bins[static_cast<std::size_t>(b)].count) /
                                     static_cast<double>(run.pulls);
            // A share of 0.0025 is written as 0.25, in percent.
            out << ' ' << (share > 0 ? share * 100 : 1e-9);
        }
        out << '\n';
    }
    out << "EOD\n";
    // Each run gets its own datablock, $trace0, $trace1 and so on, holding pulls and the return in
    // percent.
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
        // Column r+2 holds run r's values. Only the first series carries xtic(1), so the bin names
        // label the x axis once.
        out << (r == 0 ? "" : ", ") << "$bins using " << r + 2 << (r == 0 ? ":xtic(1)" : "")
            << " linetype " << runs[r].bet << " title 'bet " << runs[r].bet << "'";
    }
    out << "\nunset logscale\nunset style\nset style data lines\nset xtics norotate\n"
        << "set title 'Return as pulls accumulate'\nset xlabel 'pulls'\n"
        << "set ylabel 'coins won per coin bet (%)'\nset logscale x\nset format x '10^{%L}'\n"
        << "set autoscale y\nset grid xtics ytics\nset key outside right top\n";
    // The x range ends at the first run's last trace point, raised to at least 1000. Without any
    // trace it starts as 100 and is therefore raised to 1000.
    const std::uint64_t lastPull =
        runs.empty() || runs[0].trace.empty() ? 100 : runs[0].trace.back().pulls;
    // The constant 100 draws a dashed line at a return of exactly 100%.
    out << "set xrange [100:" << std::max<std::uint64_t>(lastPull, 1000) << "]\n"
        << "plot 100 title 'even' dashtype 2 linecolor rgb 'gray'";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        out << ", $trace" << r << " using 1:2 with lines linewidth 2 linetype " << runs[r].bet
            << " title 'bet " << runs[r].bet << "'";
    }
    out << "\nunset multiplot\n";
    return out.str();
}

PlotFormat plotFormatOf(const std::string& file) {
    return endsWith(file, ".png") ? PlotFormat::Png : PlotFormat::Svg;
}

std::string drawPicture(const std::vector<Tally>& runs, PlotFormat format) {
    return runGnuplot(plotScript(runs, format));
}

} // namespace ruftaslot::numbers
