/*
 * Plays the test shake once per press of R through the level's ShakeableCamera. Without a level or
 * that component the key does nothing, and an unset testConfig is passed on for StartShake to
 * ignore.
 */
#include "levelscript/camera/TestOfShakeableCamera.h"

#include "frame/context/InGameContext.h"
#include "frame/shakes/BaseShakeConfig.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TestOfShakeableCamera);

void TestOfShakeableCamera::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::R)) {
        return;
    }
    if (InGameContext::Current != nullptr && InGameContext::Current->ShakeableCamera != nullptr) {
        InGameContext::Current->ShakeableCamera->StartShake(testConfig, GetTransform().Position());
    }
}

}  // namespace MainProject
