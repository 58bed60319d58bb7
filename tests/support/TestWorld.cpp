#include "support/TestWorld.h"

#include "platform/core/Facilities.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Routine.h"
#include "platform/core/Screen.h"
#include "platform/data/Instantiate.h"
#include "platform/input/Input.h"

namespace Testing {

void ResetEngine() {
    Engine::SceneManager::UnloadEverything();
    Engine::Facilities::ResetAll();
    Engine::RoutineScheduler::Clear();
    Engine::Lifecycle::ForgetAll();
    Engine::Time::Reset();
    Engine::Input::Reset();
    Engine::Application::ResetForTests();
    Engine::Screen::SetSize(1280, 720);
    Engine::Screen::ResetSafeArea();
    Engine::Screen::SetMobilePlatform(false);
    Engine::InstallSceneFiles();
    Engine::Facilities::InstallAll();
}

void TestWorld::SetUp() {
    ResetEngine();
    Engine::Log::SetEchoToStderr(false);
    Engine::Log::ClearCapture();
    HookLog::Clear();
    scene = &Engine::SceneManager::CreateScene("Test");
}

void TestWorld::TearDown() {
    ResetEngine();
    Engine::Log::SetEchoToStderr(true);
}

void TestWorld::Step(int frames, double realSeconds) {
    for (int i = 0; i < frames; ++i) {
        Engine::FrameLoop::RunFrame(realSeconds);
    }
}

Engine::SceneObject& TestWorld::Make(const std::string& name, Engine::SceneObject* parent) {
    return Engine::SceneObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
}

}  // namespace Testing
