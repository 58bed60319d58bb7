/*
 * Remembers the camera's field of view on waking and, after each frame's updates, eases it towards
 * a goal that grows with the followed car's speed. Without a car or camera the lens is left
 * untouched.
 */
#include "levelscript/camera/CameraFOVController.h"

#include "citylife/cars/ICarMoveSpeed.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CameraFOVController);

void CameraFOVController::Awake() {
    targetCamera = GetComponent<Engine::VirtualCamera>();
    if (targetCamera) {
        defaultFOV = targetCamera->FieldOfView;
    }
}

void CameraFOVController::SetTarget(Engine::SceneObject* target) {
    carMoveSpeed = target != nullptr ? target->GetComponent<ICarMoveSpeed>() : nullptr;
    if (targetCamera) {
        targetCamera->FieldOfView = defaultFOV;
    }
}

void CameraFOVController::Reset() {
    carMoveSpeed = nullptr;
}

void CameraFOVController::LateUpdate() {
    ICarMoveSpeed* car = carMoveSpeed.Get();
    Engine::VirtualCamera* camera = targetCamera.Get();
    if (car == nullptr || camera == nullptr) {
        return;
    }
    const float speed = car->MoveSpeed();
    // At 20 metres per second, a multiplier of 0.1 and a default of 60, the goal is 62 degrees.
    const float goal = speed > 0 ? defaultFOV + speed * multiplierFOV : defaultFOV;
    // The clamp keeps a long frame from overshooting: at smoothness 5, a frame of 0.2 seconds or
    // more lands on the goal.
    camera->FieldOfView += (goal - camera->FieldOfView) *
                           Engine::Mathf::Clamp(smoothness * Engine::Time::DeltaTime(), 0.0f, 1.0f);
}

}  // namespace MainProject
