// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/child_process.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace ruftaslot::testing {

namespace {

// Exit status the child uses when it runs as root and cannot drop its groups, group or user;
// runInChild reads it back to set unprivileged to false.
constexpr int kCannotDropPrivileges = 77;

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is tried again; any other failure stops quietly, so the
        // parent just sees shorter output.
        if (n <= 0 && errno != EINTR) {
            return;
        }
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

} // namespace

std::int64_t nowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds folded into milliseconds: 3 s and 250000000 ns give 3250.
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

ChildRun runInChild(const std::function<void(std::string&)>& body, bool unprivileged,
                    int timeoutMs) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // Groups, then group, then user: once setuid has given up root, the process can no longer
        // change its group.
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(kCannotDropPrivileges);
        }
        std::string output;
        body(output);
        // Output goes out only after body returns, so a body that hangs sends nothing and is
        // killed at the deadline.
        writeAll(pipeFds[1], output);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    ChildRun run;
    if (child < 0) {
        ::close(pipeFds[0]);
        return run;
    }
    const std::int64_t deadline = nowMs() + timeoutMs;
    char buffer[4096];
    for (;;) {
        const std::int64_t left = deadline - nowMs();
        if (left <= 0) {
            break;
        }
        pollfd ready{pipeFds[0], POLLIN, 0};
        // A timeout or failed poll loops back to work out the time left again, which ends the loop
        // once the deadline passes.
        if (::poll(&ready, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            run.finished = true;
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    // Killing a child that is still running keeps waitpid below from blocking.
    if (!run.finished) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only exit status 77 marks the run privileged; a killed child still counts as unprivileged.
    run.unprivileged = !(WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropPrivileges);
    run.finished = run.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

bool readReport(int fd, char& byte, int timeoutMs) {
    const std::int64_t deadline = nowMs() + timeoutMs;
    for (;;) {
        const std::int64_t left = deadline - nowMs();
        pollfd ready{fd, POLLIN, 0};
        // Once the deadline has passed, the function gives up at once; an interrupted poll is
        // retried only while time is left.
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) < 0) {
            if (left > 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        // POLLHUP counts too, so a closed end reaches read, which returns 0 and makes the result
        // false.
        if ((ready.revents & (POLLIN | POLLHUP)) == 0) {
            continue;
        }
        const ssize_t n = ::read(fd, &byte, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n == 1;
    }
}

void handToNobody(const std::string& folder) {
    // Without root the ownership cannot be changed, so nothing is tried; lchown changes links
    // themselves, not what they point to.
    if (::geteuid() != 0) {
        return;
    }
    namespace fs = std::filesystem;
    ::lchown(folder.c_str(), kNobody, kNobody);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        ::lchown(entry.path().c_str(), kNobody, kNobody);
    }
}

} // namespace ruftaslot::testing
