/*
 * Picks the scene object that a weapon's shots leave from. The lookup returns a reference, so
 * callers get a usable object even when the body lacks the wanted anchor.
 */
#include "units/weapons/modules/WeaponSpawnAnchor.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

namespace {
constexpr const char* NO_ANCHOR_ERROR = "Didn't find spawn anchor for weapon = ";
}

Engine::SceneObject& FindSpawnAnchor(IWeaponController& owner, const IWeapon& weapon,
                                     const UnitPart::HierarchyTransformIdConfig* anchorId) {
    const auto* anchors =
        owner.sceneObject().GetComponentInChildren<UnitPart::IHierarchyTransformOwner>(true);
    // A body without anchors and a null id both skip the lookup and end in the same fallback as an
    // id that the lookup cannot resolve.
    Engine::Transform* anchor =
        anchors != nullptr && anchorId != nullptr ? anchors->GetHierarchyTransform(anchorId) : nullptr;
    if (anchor == nullptr) {
        const WeaponConfig* config = weapon.WeaponConfig();
        // A weapon without a config still logs the line, ending after the prefix.
        Engine::Log::Error(NO_ANCHOR_ERROR + (config != nullptr ? config->Name() : std::string()));
        return owner.sceneObject();
    }
    return anchor->GetObject();
}

}  // namespace MainProject::WeaponPart
