#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Engine {
class Collider;
class ParticleSystem;
}  // namespace Engine

namespace MainProject {
namespace UnitPart {
class HierarchyTransformIdConfig;
class IUnit;
}  // namespace UnitPart
namespace WeaponPart {
class WeaponConfig;
}

/// A weapon lying in the level: the player's unit walks into it, the model flies to the unit's anchor
/// and, when that flight ends, the weapon is the player's and in the unit's hands. Serves once per load.
class PickableWeaponBase : public Engine::Component {
public:
    static constexpr float FLY_TIME = 0.5f;  ///< game seconds of the model's flight

    bool IsActive() const { return isActive; }
    const WeaponPart::WeaponConfig* Weapon() const { return weaponConfig; }

    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("weaponVisualTransform", weaponVisualTransform);
        visit("weaponConfig", weaponConfig);
        visit("attachAnchorConfig", attachAnchorConfig);
        visit("particle", particle);
    }

protected:
    /// Stores the weapon, arms the unit when it still lives, and switches the pickup off.
    void Give(const Engine::Ref<Engine::SceneObject>& unitObject);

    bool isActive = true;                                    // not yet picked
    Engine::Ref<Engine::SceneObject> weaponVisualTransform;  // the model that flies to the unit
    const WeaponPart::WeaponConfig* weaponConfig = nullptr;  // the weapon given; none: nothing to give
    const UnitPart::HierarchyTransformIdConfig* attachAnchorConfig = nullptr;  // where the model flies
    Engine::Ref<Engine::ParticleSystem> particle;  // the glitter around it, stopped at the touch
};

}  // namespace MainProject
