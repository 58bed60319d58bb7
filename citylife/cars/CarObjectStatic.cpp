/*
 * Trades a parked placeholder for a drivable car taken from the level's pool at the same pose.
 */
#include "citylife/cars/CarObjectStatic.h"

#include "citylife/cars/CarObject.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CarObjectStatic);

Engine::Transform& CarObjectStatic::transform() const {
    return GetTransform();
}

CarObject* CarObjectStatic::GetActiveCar() {
    const Engine::Vector3 position = GetTransform().Position();
    const Engine::Quaternion rotation = GetTransform().Rotation();
    // The placeholder goes inactive before the pool is asked, so it stays hidden even when no car
    // comes back and the result is null.
    GetObject().SetActive(false);
    Engine::SceneObject* car = InGameContext::LevelObjectsPool().Pop(activeCarTemplate, position, rotation);
    return car != nullptr ? car->GetComponent<CarObject>() : nullptr;
}

}  // namespace MainProject
