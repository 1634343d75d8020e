// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and prints how long it took, from just before it started, until a
// window of the desktop was first mapped (under a window manager: the frame it puts
// around the program's first window), in microseconds; the program is then ended.
// On standard error, both moments on the monotonic clock, to set beside a trace.
// Usage: map_watch PROGRAM [ARG...]
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root,
                                                                       XCB_CW_EVENT_MASK, &mask));
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        std::_Exit(127);
    }
    long long micros = -1;
    pollfd connectionFd{xcb_get_file_descriptor(connection), POLLIN, 0};
    // A program that ends before it shows a window is reported, not waited for.
    while (micros < 0 && waitpid(child, nullptr, WNOHANG) == 0) {
        if (poll(&connectionFd, 1, 50) < 0) {
            break;
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped =
                (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect == 0;
            std::free(event);
            if (mapped && micros < 0) {
                micros = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
            }
        }
        if (xcb_connection_has_error(connection) != 0) {
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    if (micros < 0) {
        std::fprintf(stderr, "no window was mapped\n");
        return 1;
    }
    const auto since = [](std::chrono::steady_clock::time_point at) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count());
    };
    std::fprintf(stderr, "started-at %lld\nmapped-at %lld\n", since(start), since(start) + micros);
    std::printf("%lld\n", micros);
    return 0;
}
