// SPDX-License-Identifier: GPL-3.0-or-later
#include "clean_exit.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace ruftaslot::sim {

namespace {

// A signal handler can reach nothing but globals; these are lock-free atomics,
// which a handler may touch.
std::atomic<int> g_wholeWrites{0};
// The first stop signal that arrived while a WholeWrite was live, kept until the last one ends; 0
// means none.
std::atomic<int> g_pending{0};
// The name a WholeWrite registered for removal if the program ends during it.
std::atomic<const char*> g_temporary{nullptr};
std::atomic<bool> g_ending{false};

[[noreturn]] void endBy(int signal) {
    // exchange returns the old value, so only the first caller goes on to end the program, and any
    // later caller waits here for the exit.
    if (g_ending.exchange(true)) {
        // Another thread is already ending the program.
        for (;;) {
            ::pause();
        }
    }
    if (const char* temporary = g_temporary.load()) {
        ::unlink(temporary);
    }
    // Only SIGINT, SIGTERM and SIGHUP are installed, so any signal not matched by the first two
    // choices gets the SIGHUP text.
    const char* message = signal == SIGINT    ? "ruftaslot-sim: stopped by SIGINT\n"
                          : signal == SIGTERM ? "ruftaslot-sim: stopped by SIGTERM\n"
                                              : "ruftaslot-sim: stopped by SIGHUP\n";
    // write and _exit are async-signal-safe, unlike stdio or exit, which may be mid-call in the
    // interrupted code.
    const ssize_t ignored = ::write(STDERR_FILENO, message, std::strlen(message));
    static_cast<void>(ignored);
    ::_exit(128 + signal);
}

void onStopSignal(int signal) {
    int none = 0;
    // The signal is recorded only when a write is live and none is pending. A second signal fails
    // the compare-exchange and so ends the program at once.
    if (g_wholeWrites.load() > 0 && g_pending.compare_exchange_strong(none, signal)) {
        // Checked again: the write may have ended before the signal was noted.
        if (g_wholeWrites.load() > 0) {
            return;
        }
    }
    endBy(signal);
}

} // namespace

void endCleanlyOnSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the deferred signal interrupted, so a WholeWrite's output
    // goes on.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // SIGINT and SIGHUP ignored at start stay ignored; SIGTERM is always taken.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN &&
            signal != SIGTERM) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

WholeWrite::WholeWrite() { ++g_wholeWrites; }

WholeWrite::~WholeWrite() {
    g_temporary.store(nullptr);
    // Only the last live WholeWrite acts on the pending signal, so nested writes all finish first.
    if (--g_wholeWrites == 0) {
        if (const int signal = g_pending.load()) {
            endBy(signal);
        }
    }
}

void WholeWrite::temporaryFile(const char* name) { g_temporary.store(name); }

void printWhole(std::string_view text) {
    WholeWrite whole;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        // errno is saved before clearerr and the string building can change it. The stream's error
        // flag is cleared so later writes are not failed by the old error.
        const int error = errno;
        std::clearerr(stdout);
        throw OutputFailed(std::string("cannot write standard output: ") + std::strerror(error));
    }
}

} // namespace ruftaslot::sim
