// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_check.h"

#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace ruftaslot::app {

namespace {

// Unset and set-but-empty both come back as the empty string, so callers cannot tell them apart.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Empty pieces are dropped, so "a;;b;" gives {"a", "b"} and an empty text gives no parts at all.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::string_view part = text.substr(0, text.find(separator));
        if (!part.empty()) {
            parts.emplace_back(part);
        }
        // Skips the part and the separator after it; min keeps the last part, which has no
        // separator after it, from removing more than is left.
        text.remove_prefix(std::min(text.size(), part.size() + 1));
    }
    return parts;
}

// The platforms Qt 6 tries in turn, without their options ("offscreen:size=...").
std::vector<std::string> platformsQtTries() {
    std::vector<std::string> platforms;
    const std::string chosen = variable("QT_QPA_PLATFORM");
    if (!chosen.empty()) {
        for (const std::string& entry : split(chosen, ';')) {
            // Only the platform name before the first ':' is kept, so "offscreen:size=800x600"
            // becomes "offscreen".
            platforms.push_back(entry.substr(0, entry.find(':')));
        }
        return platforms;
    }
    // With no platform chosen, Wayland is tried first only when the session names it, and X is
    // always added as the last platform to try.
    if (!variable("WAYLAND_DISPLAY").empty() || variable("XDG_SESSION_TYPE") == "wayland") {
        platforms.emplace_back("wayland");
    }
    platforms.emplace_back("xcb");
    return platforms;
}

// Where Qt looks for its platform plugins.
bool hasWaylandPlugin() {
    // Folders are searched in this order: each QT_QPA_PLATFORM_PLUGIN_PATH entry, then the
    // platforms subfolder of each QT_PLUGIN_PATH entry, then Qt's own plugins folder.
    std::vector<std::filesystem::path> folders;
    for (const std::string& folder : split(variable("QT_QPA_PLATFORM_PLUGIN_PATH"), ':')) {
        folders.emplace_back(folder);
    }
    for (const std::string& folder : split(variable("QT_PLUGIN_PATH"), ':')) {
        folders.emplace_back(std::filesystem::path(folder) / "platforms");
    }
    folders.emplace_back(
        std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) /
        "platforms");
    for (const auto& folder : folders) {
        // With an error_code, a missing or unreadable folder gives an empty iteration instead of
        // an exception, so the search moves on to the next folder.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            // Any file whose name starts with libqwayland counts, whichever Wayland variant it is.
            if (entry.path().filename().string().starts_with("libqwayland")) {
                return true;
            }
        }
    }
    return false;
}

// Whether a Wayland compositor takes a connection where libwayland-client looks.
bool waylandAnswers(const std::string& display) {
    if (!variable("WAYLAND_SOCKET").empty()) {
        return true; // a connection already made, handed down
    }
    // As in libwayland-client, an unset name means "wayland-0" and a relative name is taken inside
    // XDG_RUNTIME_DIR: "wayland-1" with /run/user/1000 gives /run/user/1000/wayland-1.
    std::string path = display.empty() ? "wayland-0" : display;
    if (path.front() != '/') {
        const std::string runtime = variable("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false;
        }
        path = runtime + "/" + path;
    }
    sockaddr_un address{};
    // sun_path needs room for a terminating zero; because address is zero-initialised, copying
    // path.size() bytes leaves the path terminated.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Only a successful connect counts, so a leftover socket file with no compositor listening is
    // reported as not answering; the socket is closed either way.
    const bool answered =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

} // namespace

// Destroying the check drops any X connection it still holds.
DisplayCheck::~DisplayCheck() { release(); }

void DisplayCheck::release() {
    // m_x is reset, so a second call, including the one from the destructor, finds nothing to
    // disconnect.
    if (m_x != nullptr) {
        xcb_disconnect(m_x);
        m_x = nullptr;
    }
}

bool DisplayCheck::check() {
    // Cleared first so that a repeated check does not keep notes from an earlier one.
    m_problem.clear();
    for (const std::string& platform : platformsQtTries()) {
        if (reachable(platform)) {
            // Notes left by platforms that failed earlier in the list are dropped once one
            // answers.
            m_problem.clear();
            return true;
        }
    }
    const std::string chosen = variable("QT_QPA_PLATFORM");
    // With a chosen platform, the gathered notes go in parentheses, e.g. "QT_QPA_PLATFORM=xcb
    // finds no display (the X display :1 does not answer)"; otherwise the notes stay as reachable
    // joined them.
    if (!chosen.empty()) {
        m_problem = "QT_QPA_PLATFORM=" + chosen + " finds no display" +
                    (m_problem.empty() ? "" : " (" + m_problem + ")");
    } else if (variable("DISPLAY").empty() && variable("WAYLAND_DISPLAY").empty()) {
        m_problem = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return false;
}

// Notes in m_problem why a platform that needs a display has none.
bool DisplayCheck::reachable(const std::string& platform) {
    // Joins notes with "; " and returns false, so each failing branch can end with return
    // note(...).
    const auto note = [this](const std::string& why) {
        m_problem += (m_problem.empty() ? "" : "; ") + why;
        return false;
    };
    if (platform == "xcb") {
        const std::string display = variable("DISPLAY");
        if (display.empty()) {
            return note("DISPLAY is not set");
        }
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        // xcb_connect hands back a connection object even when it fails, so that object is
        // disconnected to free it.
        if (xcb_connection_has_error(connection) != 0) {
            xcb_disconnect(connection);
            return note("the X display " + display + " does not answer");
        }
        // A connection kept by an earlier check is dropped before this one is kept.
        release();
        m_x = connection;
        return true;
    }
    // starts_with also matches entries such as "wayland-egl", not just "wayland".
    if (platform.starts_with("wayland")) {
        const std::string display = variable("WAYLAND_DISPLAY");
        const std::string shown = display.empty() ? "wayland-0" : display;
        if (!hasWaylandPlugin()) {
            return note("Qt has no Wayland plugin for the Wayland display " + shown);
        }
        if (!waylandAnswers(display)) {
            return note("the Wayland display " + shown + " does not answer");
        }
        return true;
    }
    return true;
}

} // namespace ruftaslot::app
