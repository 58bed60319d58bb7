/*
 * Clears a car's driving input whenever the component is enabled, and finds the transform its
 * heading is measured against.
 */
#include "citylife/cars/BaseCarInputProvider.h"

#include "citylife/cars/CarObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BaseCarInputProvider);

Engine::Transform& BaseCarInputProvider::CarTransform() {
    if (!carObject) {
        carObject = GetComponent<CarObject>();
    }
    if (CarObject* car = carObject.Get()) {
        return car->Target();
    }
    Engine::Log::Error("Set CarObject on gameobject " + GetObject().Name() + "!");
    return GetObject().GetTransform();
}

void BaseCarInputProvider::Reset() {
    transmissionState = MainProject::TransmissionState::Neutral;
    steerValue = 0.0f;
    motorValue = 0.0f;
    isBreaking = false;
}

void BaseCarInputProvider::OnEnable() {
    // A car switched on again starts in neutral, so input left from its last use cannot drive it.
    Reset();
}

}  // namespace MainProject
