#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Collider;
}

namespace MainProject {
namespace WeaponPart {
class WeaponConfig;
}

/// The forge's trigger: while the player's body stands in it the HUD shows the upgrade button. This
/// forge has no blacksmith, so only levels that need none are sold here.
class ForgeBuilding : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("estimatedWeapon", estimatedWeapon);
    }

private:
    const WeaponPart::WeaponConfig* estimatedWeapon = nullptr;  // authored for the forge's look; unused
};

}  // namespace MainProject
