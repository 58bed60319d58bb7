/*
 * Resets BulletClock, makes one kind of physics call, and reads back the number of library calls
 * and the time spent in them. The scene holds one box so that the queries have something to meet.
 * Time is compared with zero alone, as its real value depends on the machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletClock.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

class BulletClockTest : public Testing::TestWorld {};

struct TimedCall {
    const char* what;
    std::function<void()> call;
    // The exact number expected after a reset, so a call counted twice fails as surely as one not
    // counted.
    uint64_t calls;  // library calls it makes
};

// Every query and the step go through the library once, and only those calls are counted.
TEST_F(BulletClockTest, EachLibraryCallIsCountedAndTimedOnceAndResetClears) {
    SceneObject& ground = Make("Ground");
    ground.AddComponent<BoxCollider>().Size = {10, 1, 10};
    // Runs before the first reset, which keeps the set-up's own step out of the counts.
    Step();
    Collider* found[4] = {};
    RaycastHit hit;
    const std::vector<TimedCall> cases = {
        {"a frame with one physics step", [this] { Step(1, Time::FIXED_STEP); }, 1},
        {"a ray",
         [&] {
             Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit);
         },
         1},
        {"a ball overlap",
         [&] {
             Physics::OverlapSphere({0, 0, 0}, 1.0f, found, 4);
         },
         1},
    };
    for (const TimedCall& c : cases) {
        // Clears what the case before left, so the cases do not add up.
        BulletClock::Reset();
        EXPECT_EQ(BulletClock::Calls(), 0u) << c.what;
        EXPECT_EQ(BulletClock::Seconds(), 0.0) << c.what;
        c.call();
        EXPECT_EQ(BulletClock::Calls(), c.calls) << c.what;
        EXPECT_GT(BulletClock::Seconds(), 0.0) << c.what;
    }
}

}  // namespace
