// The engine's core state as facilities, so a reset reaches all of it in the declared order.

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/Instantiate.h"
#include "platform/input/Input.h"

namespace Engine {
namespace {

void Nothing() {}

void ResetRandom() {
    Random::SetSeed(0);
}

void ResetApplication() {
    Application::ResetForTests();
}

}  // namespace

TOWNHOLD_ENGINE_FACILITY(Scenes, &Nothing, &SceneManager::UnloadEverything);
TOWNHOLD_ENGINE_FACILITY(Routines, &Nothing, &RoutineScheduler::Clear);
TOWNHOLD_ENGINE_FACILITY(Lifecycle, &Nothing, &Lifecycle::ForgetAll);
TOWNHOLD_ENGINE_FACILITY(LaunchHooks, &Nothing, &LaunchHooks::ResetForTests);
TOWNHOLD_ENGINE_FACILITY(Time, &Nothing, &Time::Reset);
TOWNHOLD_ENGINE_FACILITY(Random, &Nothing, &ResetRandom);
TOWNHOLD_ENGINE_FACILITY(Input, &Nothing, &Input::Reset);
TOWNHOLD_ENGINE_FACILITY(Application, &Nothing, &ResetApplication);
TOWNHOLD_ENGINE_FACILITY(Screen, &Nothing, &Screen::Reset);
// A test may have put a builder of its own in place; the reset brings back the one reading scene files.
TOWNHOLD_ENGINE_FACILITY(SceneFiles, &InstallSceneFiles, &InstallSceneFiles);

}  // namespace Engine
