#include "citylife/cars/CarDoorController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tweens.h"

namespace MainProject {

void CarDoorController::Open(float angle, float time, const Engine::AnimationCurve& ease) {
    SetState(true, angle, time, ease);
}

void CarDoorController::Close(float angle, float time, const Engine::AnimationCurve& ease) {
    SetState(false, angle, time, ease);
}

void CarDoorController::SetState(bool opened, float angle, float time, const Engine::AnimationCurve& ease) {
    if (isOpened == opened) {
        return;
    }
    isOpened = opened;
    Engine::SceneObject* door = target.Get();
    if (door == nullptr) {
        return;
    }
    // An older tween the other way is left to run: the newest one started writes last and wins.
    Engine::TweenHandle tween = Engine::Tweens::LocalRotate(door->GetTransform(), {0.0f, angle, 0.0f}, time);
    if (ease.KeyCount() > 0) {
        tween.SetEase(ease);
    }
}

}  // namespace MainProject
