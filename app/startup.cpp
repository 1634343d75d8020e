// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "sound/qt/stream_identity.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace ruftaslot::app {

namespace {

constexpr std::string_view kUsage = "Usage: ruftaslot [--help | --version]";

// Writes the answer to --help or --version; one that cannot be written (a full disk, a
// closed pipe) is a failure, said on standard error.
int answer(const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        const int error = errno != 0 ? errno : EIO;
        std::fprintf(stderr, "ruftaslot: cannot write standard output: %s\n", std::strerror(error));
        return 1;
    }
    return 0;
}

// A write to a pipe nobody reads any more (`ruftaslot 2>&1 | true`) fails with EPIPE
// instead of ending the game by SIGPIPE: a warning lost is no reason to lose a game.
// Caught rather than ignored, so that a program started from here gets the default back.
extern "C" void onBrokenPipe(int) {}

void surviveBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = onBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &action, nullptr);
}

} // namespace

std::optional<int> prepareStart(int argc, char* argv[], DisplayCheck& display) {
    surviveBrokenPipes();
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        return answer(std::string(kUsage) + "\n" +
                      "A four-reel, three-line slot machine for the desktop, played for tokens.\n"
                      "Without arguments it opens the game's windows; it needs a graphical "
                      "desktop.\n\n"
                      "  --help     show this help and exit\n"
                      "  --version  show the version and exit\n");
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        return answer(std::string("ruftaslot ") + RUFTASLOT_VERSION + "\n");
    }
    if (argc > 1) {
        // The first argument that is not an option alone.
        const std::string_view first(argv[1]);
        const bool option = first == "--help" || first == "--version";
        std::cerr << "ruftaslot: unexpected argument '" << argv[option && argc > 2 ? 2 : 1] << "'. "
                  << kUsage << "\n";
        return 2;
    }
    if (!display.check()) {
        std::cerr << "ruftaslot: needs a graphical desktop, and " << display.problem() << "\n";
        return 1;
    }
    sound::describeAudioStream(
        {.name = "RuftaSlot", .iconName = RUFTASLOT_APP_ID, .id = RUFTASLOT_APP_ID});
    return std::nullopt;
}

} // namespace ruftaslot::app
