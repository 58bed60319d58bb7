#pragma once

#include <memory>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/weapons/WeaponModuleBase.h"

namespace Engine {
class SceneObject;
}

namespace SoundPart {
class SoundEventConfig;
class SoundEventReceiver;
}  // namespace SoundPart

namespace MainProject::WeaponPart {

class IDamageModule;

/// Plays the weapon's attack, shot, custom and hit sounds on the unit's sound receiver.
class WeaponModuleSound : public WeaponModuleBase {
public:
    struct Data {
        const SoundPart::SoundEventConfig* attackSound =
            nullptr;                  ///< from StartAttack to StopAttack; may be null
        bool CustomOnAttack = false;  ///< the custom sound plays only while an attack runs
        const SoundPart::SoundEventConfig* customSound = nullptr;  ///< at each Custom stage; may be null
        const SoundPart::SoundEventConfig* shotSound = nullptr;    ///< from StartShot to EndShot; may be null
        const SoundPart::SoundEventConfig* hitSound =
            nullptr;  ///< at each hit that shows effects; may be null

        /// Any of the four sounds is set: only then does a weapon add this module.
        bool HasAny() const {
            return attackSound != nullptr || customSound != nullptr || shotSound != nullptr ||
                   hitSound != nullptr;
        }

        template <class V>
        void VisitFields(V& visit) {
            visit("attackSound", attackSound);
            visit("CustomOnAttack", CustomOnAttack);
            visit("customSound", customSound);
            visit("shotSound", shotSound);
            visit("hitSound", hitSound);
        }
    };

    /// `damageModule` is the hit module whose hits it hears; null for none.
    WeaponModuleSound(IWeaponController& owner, IWeapon& weapon, const Data& settings,
                      IDamageModule* damageModule);
    ~WeaponModuleSound() override;
    WeaponModuleSound(const WeaponModuleSound&) = delete;
    WeaponModuleSound& operator=(const WeaponModuleSound&) = delete;

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;
    void Activate() override;

private:
    void HandleDoDamage(Engine::SceneObject* target, Engine::Vector3 point);

    Data data;
    Engine::Ref<SoundPart::SoundEventReceiver> receiver;
    bool onAttack = false;
    // The hit handler reaches this module through it; emptied when the module goes.
    std::shared_ptr<WeaponModuleSound*> self;
};

}  // namespace MainProject::WeaponPart
