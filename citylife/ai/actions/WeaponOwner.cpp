/*
 * Gets a target's weapon controller, creating one on demand.
 */
#include "citylife/ai/actions/WeaponOwner.h"

#include "frame/ids/ISceneObject.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "platform/core/SceneObject.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace MainProject {

WeaponPart::IWeaponController* WeaponOwner::FindOrAdd(ISceneObject& target) {
    // Looking through the interface first accepts whatever kind of controller is there and avoids
    // adding a second beside it.
    if (auto* found = ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(&target)) {
        return found;
    }
    return &target.sceneObject().AddComponent<WeaponPart::UnitWeaponController>();
}

}  // namespace MainProject
