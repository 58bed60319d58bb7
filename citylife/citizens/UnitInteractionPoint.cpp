/*
 * Resolves the start place anew at each call, so a moved start object counts and a lost one falls
 * back to the point itself.
 */
#include "citylife/citizens/UnitInteractionPoint.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace MainProject {

Engine::Vector3 UnitInteractionPoint::StartPosition() const {
    const Engine::SceneObject* start = startPoint.Get();
    return start != nullptr ? start->GetTransform().Position() : GetTransform().Position();
}

}  // namespace MainProject
