/*
 * Pins the order of the passes within one frame by letting each write its name to the shared hook
 * log. Phase subscribers, a component's update and two endless routines all report there, and a
 * single step is then compared with the full sequence.
 */
#include <gmock/gmock.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/Routine.h"
#include "support/HookRecorder.h"

namespace Testing {
namespace {

using Engine::FramePhase;

Engine::Routine EveryFrame() {
    for (;;) {
        co_await Engine::WaitFrame{};
        HookLog::Add("routines");
    }
}

Engine::Routine EveryEndOfFrame() {
    for (;;) {
        co_await Engine::WaitEndOfFrame{};
        HookLog::Add("end of frame");
    }
}

class FrameLoopTest : public TestWorld {};

TEST_F(FrameLoopTest, OneFrameRunsItsPassesInTheDocumentedOrder) {
    HookRecorder& host = Make("Host").AddComponent<HookRecorder>();
    host.onUpdate = [](HookRecorder&) { HookLog::Add("update"); };
    // Gets the host's first-frame hooks over with before the routines start.
    Step();
    host.StartRoutine(EveryFrame());
    host.StartRoutine(EveryEndOfFrame());
    const struct {
        FramePhase phase;
        const char* name;
    } phases[] = {{FramePhase::Input, "input"},           {FramePhase::PhysicsStep, "physics step"},
                  {FramePhase::PointerEvents, "pointer"}, {FramePhase::Cutscenes, "cutscenes"},
                  {FramePhase::Tweens, "tweens"},         {FramePhase::Animation, "animation"},
                  {FramePhase::Cameras, "cameras"},       {FramePhase::Render, "render"}};
    // Only its address is used, as the key that removes all the handlers later.
    int owner = 0;
    for (const auto& entry : phases) {
        const char* name = entry.name;
        Engine::FrameLoop::Phase(entry.phase).Subscribe(&owner, [name] { HookLog::Add(name); });
    }
    // Drops what the set-up logged, so the comparison sees one frame only.
    HookLog::Clear();
    Step(1, 0.02);  // exactly one physics step

    EXPECT_THAT(HookLog::Entries(),
                ::testing::ElementsAre("input", "physics step", "pointer", "update", "routines", "cutscenes",
                                       "tweens", "animation", "cameras", "render", "end of frame"));
    // The phase events are reached through static calls and outlive this test, so handlers left
    // behind would log into later tests under the address of a dead local.
    for (const auto& entry : phases) {
        Engine::FrameLoop::Phase(entry.phase).UnsubscribeAll(&owner);
    }
}

}  // namespace
}  // namespace Testing
