#pragma once

#include "units/weapons/modules/WeaponModuleMuzzleFlash.h"

namespace MainProject::WeaponPart {

/// The extinguishers' muzzle flash: its particles also collide with the plane through the unit's
/// feet (the unit's transform, its up axis the normal), so the spray splashes on the ground.
class WeaponModuleMuzzleFlashWithPlaneCollision : public WeaponModuleMuzzleFlash {
public:
    /// The same settings as the plain muzzle flash.
    struct DataWithPlaneCollision : WeaponModuleMuzzleFlash::Data {
        template <class V>
        void VisitFields(V& visit) {
            WeaponModuleMuzzleFlash::Data::VisitFields(visit);
        }
    };

    WeaponModuleMuzzleFlashWithPlaneCollision(IWeaponController& owner, IWeapon& weapon,
                                              const DataWithPlaneCollision& settings,
                                              IVisualModule* visualModule);

protected:
    void CreateFx(Engine::SceneObject* model) override;
    void DestroyFx() override;
};

}  // namespace MainProject::WeaponPart
