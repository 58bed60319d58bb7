/*
 * Ties car actions to an object that carries a car: the asset refuses a target without one, and
 * the action looks up the car and its input once, when it is built, and keeps plain pointers to
 * both.
 */
#include "citylife/ai/AiActionCarBase.h"

#include "citylife/cars/ICar.h"
#include "citylife/cars/ICarInputProvider.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "platform/core/Log.h"

namespace MainProject {

// The estimations are asked only once a car has been found.
bool AiActionCarBaseConfig::IsValidFor(ISceneObject& target) const {
    return ISceneObjectExtensions::GetComponent<ICar>(&target) != nullptr &&
           AiActionConfig::IsValidFor(target);
}

AiActionCarParts AiActionCarParts::Find(ISceneObject& target, const std::string& actionName) {
    AiActionCarParts parts;
    parts.Car = ISceneObjectExtensions::GetComponent<ICar>(&target);
    if (parts.Car == nullptr) {
        Engine::Log::Error("Car are null on action " + actionName);
        return parts;
    }
    // Not checked here: an action may hold a car and still have no input.
    parts.InputProvider = ISceneObjectExtensions::GetComponent<ICarInputProvider>(&target);
    return parts;
}

}  // namespace MainProject
