/*
 * Runs one frame as a fixed sequence of clock, input, lifecycle, routine and scene passes, raising
 * phase events in between for subscribed handlers. Work done by one pass is visible to the later
 * ones in the same frame. Quitting is a flag plus an event; setting the flag does not cut the
 * current frame short.
 */
#include "platform/core/FrameLoop.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace Engine {

Event<> Application::Quitting;

Event<>& FrameLoop::Phase(FramePhase phase) {
    return phases[static_cast<size_t>(phase)];
}

void FrameLoop::RunFrame(double realSeconds) {
    Time::BeginFrame(realSeconds);
    // Input feeders (the input script, the window) run first, then the frame's input is sampled.
    Phase(FramePhase::Input).Raise();
    Input::BeginFrame();
    Lifecycle::RunPendingStarts();

    const int steps = Time::TakeFixedSteps();
    // With 0 steps due, neither call runs this frame; with 3, hooks and physics alternate three
    // times.
    for (int step = 0; step < steps; ++step) {
        Time::SetInFixedStep(true);
        Lifecycle::FixedUpdatePass();
        Phase(FramePhase::PhysicsStep).Raise();
        Time::SetInFixedStep(false);
    }

    Phase(FramePhase::PointerEvents).Raise();
    Lifecycle::UpdatePass();
    RoutineScheduler::ResumePass();
    Phase(FramePhase::Cutscenes).Raise();
    Phase(FramePhase::Tweens).Raise();
    Phase(FramePhase::Animation).Raise();
    Lifecycle::LateUpdatePass();
    Phase(FramePhase::Cameras).Raise();
    Phase(FramePhase::Render).Raise();
    RoutineScheduler::EndOfFramePass();
    Lifecycle::FlushDestroyed();
    SceneManager::AdvanceLoading();
    // Comes last so that list slots emptied by destruction are dropped too.
    Lifecycle::CompactTicking();
}

void Application::Quit() {
    quitRequested = true;
}

void Application::NotifyQuitting() {
    Quitting.Raise();
}

}  // namespace Engine
