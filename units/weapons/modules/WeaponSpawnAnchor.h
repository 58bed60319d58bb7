#pragma once

namespace Engine {
class SceneObject;
}

namespace MainProject::UnitPart {
class HierarchyTransformIdConfig;
}

namespace MainProject::WeaponPart {

class IWeapon;
class IWeaponController;

/// Where a gun's shots leave from: the owner's anchor `anchorId` among the anchors of its body, else,
/// after one "Didn't find spawn anchor for weapon = " + asset name line, the owner itself.
Engine::SceneObject& FindSpawnAnchor(IWeaponController& owner, const IWeapon& weapon,
                                     const UnitPart::HierarchyTransformIdConfig* anchorId);

}  // namespace MainProject::WeaponPart
