/*
 * Checks when routines run, wait and end, by stepping a test world frame by frame. A host
 * component starts a routine, which runs at once to its first wait; later Step calls resume it
 * when that wait is over. Routines report through HookLog or through references to the test's
 * locals, which must outlive them. The tests cover the kinds of wait, nesting, and the ways a
 * routine stops: by handle, from inside itself, or because its host is switched off or destroyed.
 */
#include <gmock/gmock.h>

#include "platform/core/Routine.h"
#include "support/HookRecorder.h"

namespace Testing {
namespace {

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::SceneObject;
using Engine::Time;
using ::testing::ElementsAre;

class RoutineTest : public TestWorld {
protected:
    // The step lets the new component's start-up hooks run, and clearing the log afterwards leaves
    // only entries that the test itself causes.
    HookRecorder& Host(const std::string& name = "host") {
        HookRecorder& host = Make(name).AddComponent<HookRecorder>();
        Step();
        HookLog::Clear();
        return host;
    }
};

Routine Frames(int count, int& resumed) {
    HookLog::Add("before");
    for (int i = 0; i < count; ++i) {
        co_await Engine::WaitFrame{};
        ++resumed;
    }
    // No wait follows the last resume, so this is logged in the same frame and the routine is
    // finished when that Step returns.
    HookLog::Add("done");
}

TEST_F(RoutineTest, RunsToItsFirstWaitInsideTheStartCall) {
    HookRecorder& host = Host();
    int resumed = 0;
    // Taken before the start to show that the first resume comes exactly one frame later.
    const uint64_t frame = Time::FrameCount();
    const RoutineHandle handle = host.StartRoutine(Frames(2, resumed));
    EXPECT_THAT(HookLog::Entries(), ElementsAre("before"));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(Time::FrameCount(), frame + 1);
    Step();
    EXPECT_EQ(resumed, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(HookLog::Entries(), ElementsAre("before", "done"));
}

Routine StartsAnotherInsideThePass(HookRecorder& host, int& resumed, uint64_t& startedIn) {
    co_await Engine::WaitFrame{};
    startedIn = Time::FrameCount();
    // Runs while the scheduler is already resuming routines. If the new routine joined that same
    // pass, its one-frame wait would end at once and resumed would be 1 after the first Step.
    host.StartRoutine(Frames(1, resumed));
}

TEST_F(RoutineTest, OneFrameWaitBegunInsideTheRoutinePassResumesNextFrame) {
    HookRecorder& host = Host();
    int resumed = 0;
    uint64_t startedIn = 0;
    host.StartRoutine(StartsAnotherInsideThePass(host, resumed, startedIn));
    Step();
    EXPECT_EQ(resumed, 0) << "not in frame " << startedIn;
    Step();
    EXPECT_EQ(resumed, 1);
}

Routine WaitGame(float seconds, bool& done) {
    co_await Engine::WaitSeconds{seconds};
    done = true;
}

Routine WaitReal(float seconds, bool& done) {
    co_await Engine::WaitRealSeconds{seconds};
    done = true;
}

TEST_F(RoutineTest, GameWaitsFreezeUnderPauseWhileRealWaitsRunOn) {
    HookRecorder& host = Host();
    bool gameDone = false;
    bool realDone = false;
    host.StartRoutine(WaitGame(1, gameDone));
    host.StartRoutine(WaitReal(1, realDone));
    Time::SetTimeScale(0);
    // 300 frames of 1/60 s make 5 s of real time, well past the 1 s wait, while game time does not
    // advance at all.
    Step(5 * 60);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    // 59 frames are about 0.98 s, just short. The two further steps reach 61 frames, which leaves
    // one frame of slack for rounding in the summed time.
    Step(59);
    EXPECT_FALSE(gameDone);
    Step(2);
    EXPECT_TRUE(gameDone);
}

TEST_F(RoutineTest, TimedWaitsResumeAtTheFrameTheirTimeHasPassed) {
    struct Case {
        float seconds;
        int frames;  // frames of 1/60 s until it resumes
    };
    // A zero or negative wait still costs one frame: Step(0) leaves it pending and the next Step
    // ends it. For 0.1 s, five frames are too few and the sixth completes it.
    for (const Case c : {Case{0, 1}, Case{-1, 1}, Case{0.1f, 6}, Case{0.5f, 30}}) {
        HookRecorder& host = Host("host" + std::to_string(c.seconds));
        bool done = false;
        host.StartRoutine(WaitGame(c.seconds, done));
        Step(c.frames - 1);
        EXPECT_FALSE(done) << c.seconds;
        Step();
        EXPECT_TRUE(done) << c.seconds;
    }
}

Routine EndOfFrame(int& ends) {
    for (;;) {
        co_await Engine::WaitEndOfFrame{};
        ++ends;
        HookLog::Add("end " + std::to_string(Time::FrameCount()));
    }
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameOncePerFrame) {
    HookRecorder& host = Host();
    int ends = 0;
    // Started during the update of frame 3, the routine reaches its wait before that frame ends,
    // so its first entry is for frame 3 and not 4.
    host.onUpdate = [&ends](HookRecorder& h) {
        if (Time::FrameCount() == 3)
            h.StartRoutine(EndOfFrame(ends));
    };
    Step(4);  // frames 2 to 5
    EXPECT_THAT(HookLog::Entries(), ElementsAre("end 3", "end 4", "end 5"));
}

Routine Forever(int& resumed) {
    for (;;) {
        co_await Engine::WaitFrame{};
        ++resumed;
    }
}

TEST_F(RoutineTest, DisablingTheHostStopsNothingAndStillAllowsNewRoutines) {
    HookRecorder& host = Host();
    int resumed = 0;
    bool done = false;
    host.StartRoutine(Forever(resumed));
    // Disables only the component; its object stays active, and that is what decides whether
    // routines run. The 0.1 s wait needs 6 of the 10 frames below.
    host.SetEnabled(false);
    host.StartRoutine(WaitGame(0.1f, done));
    Step(10);
    EXPECT_EQ(resumed, 10);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, SwitchingOffTheHostsParentDropsItsRoutinesForGood) {
    SceneObject& parent = Make("parent");
    HookRecorder& host = Make("child", &parent).AddComponent<HookRecorder>();
    Step();
    int resumed = 0;
    host.StartRoutine(Forever(resumed));
    Step(2);
    // Off and on again with no frame between: the routines must be dropped at the moment of
    // switching off, since a check in the next pass would find the host active.
    parent.SetActive(false);
    parent.SetActive(true);
    Step(5);
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
    HookRecorder& host = Host();
    int resumed = 0;
    const RoutineHandle handle = host.StartRoutine(Forever(resumed));
    SceneObject::Destroy(host.GetObject());
    Step(3);
    EXPECT_FALSE(handle.IsRunning());
    // Allows one last resume in the frame that carries out the destruction, but none after it.
    EXPECT_LE(resumed, 1);
}

Routine StopsItsHostThenPushes(HookRecorder& host, int& resumedAfter) {
    co_await Engine::WaitFrame{};
    // The routine stops itself while its own frame is executing, so that frame must stay alive
    // until the next wait, where it is let go.
    host.StopAllRoutines();
    host.GetObject().SetActive(false);  // gives the object back to a pool
    HookLog::Add("pushed");
    co_await Engine::WaitFrame{};
    ++resumedAfter;
}

TEST_F(RoutineTest, StoppingFromInsideFinishesTheStepButNeverResumes) {
    HookRecorder& host = Host();
    int resumedAfter = 0;
    host.StartRoutine(StopsItsHostThenPushes(host, resumedAfter));
    Step(3);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("c:OnDisable", "pushed"));
    EXPECT_EQ(resumedAfter, 0);
    EXPECT_EQ(Engine::RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothingAndLogsOnce) {
    HookRecorder& host = Host();
    host.GetObject().SetActive(false);
    // Removes the OnDisable entry, so an empty log proves that the body never began: even
    // "before", ahead of the first wait, is missing.
    HookLog::Clear();
    int resumed = 0;
    const RoutineHandle handle = host.StartRoutine(Frames(1, resumed));
    EXPECT_TRUE(HookLog::Entries().empty());
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], ::testing::HasSubstr("inactive"));
}

Routine Inner(int& steps) {
    co_await Engine::WaitFrame{};
    ++steps;
    co_await Engine::WaitFrame{};
    ++steps;
}

Routine Outer(int& steps, bool& after) {
    co_await Inner(steps);
    // True only if both steps of Inner were done before Outer went on, so it shows that awaiting a
    // routine waits for all of it.
    after = steps == 2;
}

Routine WaitsForCondition(const bool& flag, bool& done) {
    // The lambda holds a reference, so a change the test makes to flag after the start is seen at
    // the next check.
    co_await Engine::WaitUntil{[&flag] { return flag; }};
    done = true;
}

TEST_F(RoutineTest, NestedRoutinesAndConditions) {
    HookRecorder& host = Host();
    int steps = 0;
    bool after = false;
    host.StartRoutine(Outer(steps, after));
    bool flag = false;
    bool done = false;
    host.StartRoutine(WaitsForCondition(flag, done));
    Step(3);
    EXPECT_TRUE(after);
    EXPECT_FALSE(done);
    flag = true;
    Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopByHandle) {
    HookRecorder& host = Host();
    int resumed = 0;
    const RoutineHandle handle = host.StartRoutine(Forever(resumed));
    Step(2);
    // Stopped between frames after two resumes, so the count stays at 2 through the next two
    // steps.
    host.StopRoutine(handle);
    Step(2);
    EXPECT_EQ(resumed, 2);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace Testing
