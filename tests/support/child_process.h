// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

namespace ruftaslot::testing {

// The unprivileged user the permission cases run as when the tests run as root.
inline constexpr uid_t kNobody = 65534;

// How long a test waits for something that should come at once, on any machine:
// only a hang gets this far, and the test then fails saying what never came.
inline constexpr int kHangMs = 60000;

// How a child process ended and what it said.
struct ChildRun {
    bool finished = false;    // ended by itself before its time ran out
    bool unprivileged = true; // false when it could not become an ordinary user
    std::string output;       // what the body left in its string
};

// Runs `body` in a forked child and hands back what it wrote to its string. With
// `unprivileged`, the child first becomes the user nobody when this process is
// root, so that file permissions stop it as they stop a player. A child still
// running after `timeoutMs` is killed.
ChildRun runInChild(const std::function<void(std::string&)>& body, bool unprivileged = false,
                    int timeoutMs = kHangMs);

// Reads the next byte a child reports on `fd`; false when the child closed its end
// or said nothing for `timeoutMs`.
bool readReport(int fd, char& byte, int timeoutMs = kHangMs);

// Milliseconds on the monotonic clock, for deadlines.
std::int64_t nowMs();

// Gives a folder and everything in it to nobody when the tests run as root, so
// that an unprivileged child can use it.
void handToNobody(const std::string& folder);

} // namespace ruftaslot::testing
