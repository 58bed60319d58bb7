#pragma once

namespace MainProject::WeaponPart {
class IWeaponController;
}

namespace MainProject {

class ISceneObject;

/// The weapon owner attacking actions hand their victims to.
struct WeaponOwner {
    /// The target's weapon owner; a unit weapon owner is added to a target without one.
    static WeaponPart::IWeaponController* FindOrAdd(ISceneObject& target);
};

}  // namespace MainProject
