// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "sound/qt/stream_identity.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace ruftaslot::app {

namespace {

constexpr std::string_view kUsage = "Usage: ruftaslot [--help | --version]";

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool waylandReachable() {
    if (isSet("WAYLAND_DISPLAY")) {
        return true;
    }
    // Without WAYLAND_DISPLAY, Qt tries the compositor's default socket.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    return runtime != nullptr && *runtime != '\0' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", ignored);
}

// A platform Qt cannot connect with ends in abort(); the ones without a display
// (offscreen, vnc, eglfs, ...) are trusted.
bool platformReachable(std::string_view name) {
    if (name == "xcb") {
        return isSet("DISPLAY");
    }
    if (name.starts_with("wayland")) {
        return waylandReachable();
    }
    return !name.empty();
}

// Whether Qt's platform, the one QT_QPA_PLATFORM names or the desktop's, has a display
// to connect to, judged from the environment alone.
bool hasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') {
        return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
    }
    // "wayland;xcb" is tried in order; options follow a colon ("offscreen:size=...").
    std::string_view rest(platform);
    while (!rest.empty()) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        if (platformReachable(entry.substr(0, entry.find(':')))) {
            return true;
        }
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    }
    return false;
}

} // namespace

std::optional<int> prepareStart(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << kUsage << "\n"
                  << "A four-reel, three-line slot machine for the desktop, played for tokens.\n"
                  << "Without arguments it opens the game's windows; it needs a graphical "
                     "desktop.\n\n"
                  << "  --help     show this help and exit\n"
                  << "  --version  show the version and exit\n";
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "ruftaslot " << RUFTASLOT_VERSION << "\n";
        return 0;
    }
    if (argc > 1) {
        // The first argument that is not an option alone.
        const std::string_view first(argv[1]);
        const bool option = first == "--help" || first == "--version";
        std::cerr << "ruftaslot: unexpected argument '" << argv[option && argc > 2 ? 2 : 1] << "'. "
                  << kUsage << "\n";
        return 2;
    }
    if (!hasDisplay()) {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        std::cerr << "ruftaslot: needs a graphical desktop, and "
                  << (platform != nullptr && *platform != '\0'
                          ? "QT_QPA_PLATFORM=" + std::string(platform) + " finds no display"
                          : std::string("neither DISPLAY nor WAYLAND_DISPLAY is set"))
                  << "\n";
        return 1;
    }
    sound::describeAudioStream(
        {.name = "RuftaSlot", .iconName = RUFTASLOT_APP_ID, .id = RUFTASLOT_APP_ID});
    return std::nullopt;
}

} // namespace ruftaslot::app
