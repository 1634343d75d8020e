// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/manual_clock.h"
#include "toolkit/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruftaslot::toolkit {
namespace {

// Both timers share one manual clock, and each tick logs its timer's name with the clock time.
struct Fixture {
    testing::ManualClock clock;
    Timer fast{clock};
    Timer slow{clock};
    std::vector<std::string> ticks;

    Fixture() {
        fast.onTick = [this] { ticks.push_back("fast@" + std::to_string(clock.nowMs())); };
        slow.onTick = [this] { ticks.push_back("slow@" + std::to_string(clock.nowMs())); };
    }
};

TEST(ManualClock, FiresDueTicksInTimeOrderOnlyWhileRunning) {
    Fixture f;
    f.clock.advance(200);
    f.fast.setInterval(50);
    f.slow.setInterval(120);
    f.clock.advance(130);
    // Intervals count from when they were set, at 200. Fast is due at 250 and 300, and slow at
    // 320, all before 330, and ticks fire in time order.
    EXPECT_EQ(f.ticks, (std::vector<std::string>{"fast@250", "fast@300", "slow@320"}));
    f.fast.setInterval(0);
    f.slow.setInterval(0);
    f.ticks.clear();
    f.clock.advance(500);
    EXPECT_TRUE(f.ticks.empty());
}

// Without the stop at the third tick, 1000 ms at 50 ms would have given 20 ticks.
TEST(ManualClock, ATickThatStopsOrRearmsItsTimerIsObeyed) {
    Fixture f;
    int count = 0;
    f.fast.onTick = [&] {
        if (++count == 3) {
            f.fast.setInterval(0);
        }
    };
    f.fast.setInterval(50);
    f.clock.advance(1000);
    EXPECT_EQ(count, 3);
}

// The nested tick() call inside onTick must not run the handler, so depth never passes 1.
TEST(Timer, ATickNeverRunsInsideItself) {
    Fixture f;
    int depth = 0;
    int deepest = 0;
    f.fast.onTick = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        f.fast.tick(); // as a nested event loop might
        --depth;
    };
    f.fast.setInterval(50);
    f.clock.advance(100);
    EXPECT_EQ(deepest, 1);
}

} // namespace
} // namespace ruftaslot::toolkit
