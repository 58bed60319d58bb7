#pragma once

#include <memory>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"
#include "platform/render/ParticleSystem.h"
#include "units/weapons/WeaponModuleBase.h"

namespace Engine {
class SceneObject;
}

namespace MainProject::WeaponPart {

class IVisualModule;

/// Plays an effect on the weapon's model at the blow or for the whole time the weapon is taken on.
/// It listens to the model module it is given from construction on: at each placement of the model
/// it gives its old effect back to the particle pool and takes a new one under the model.
class WeaponModuleMuzzleFlash : public WeaponModuleBase {
public:
    /// When the effect plays: at each `DoDamage`, or from `TakeOn` to `TakeOff`.
    enum class PlayType { OnDamage = 0, WhenAttack = 10 };

    struct Data {
        Engine::TemplateRef<Engine::ParticleSystem> MuzzleFlashTemplate;  ///< the effect; may be empty
        Engine::Vector3 MuzzleFlashPOffset;  ///< local position on the model, metres
        Engine::Vector3
            MuzzleFlashROffset;  ///< local rotation on the model, Euler degrees; zero keeps identity
        WeaponModuleMuzzleFlash::PlayType PlayType =
            WeaponModuleMuzzleFlash::PlayType::OnDamage;  ///< when it plays

        template <class V>
        void VisitFields(V& visit) {
            visit("MuzzleFlashTemplate", MuzzleFlashTemplate);
            visit("MuzzleFlashPOffset", MuzzleFlashPOffset);
            visit("MuzzleFlashROffset", MuzzleFlashROffset);
            visit("PlayType", PlayType);
        }
    };

    /// `visualModule` is the weapon's model module; null (a weapon without one) never gets an effect.
    WeaponModuleMuzzleFlash(IWeaponController& owner, IWeapon& weapon, const Data& settings,
                            IVisualModule* visualModule);
    ~WeaponModuleMuzzleFlash() override;
    WeaponModuleMuzzleFlash(const WeaponModuleMuzzleFlash&) = delete;
    WeaponModuleMuzzleFlash& operator=(const WeaponModuleMuzzleFlash&) = delete;

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;

    /// The current effect; null before the first placement of a model or without a template.
    Engine::ParticleSystem* MuzzleFlash() const { return muzzleFlash.Get(); }

protected:
    /// Takes the effect from the particle pool under `model` (kept until `DestroyFx`).
    virtual void CreateFx(Engine::SceneObject* model);
    /// Gives the effect back to the particle pool and forgets it.
    virtual void DestroyFx();

    Engine::Ref<Engine::ParticleSystem> muzzleFlash;

private:
    void HandleAddVisual(Engine::SceneObject* model);

    Data data;
    IVisualModule* visualModule;  // a sibling module of the same weapon
    // The handler reaches this module through it; emptied when the module goes, whatever the order
    // in which the weapon destroys its modules.
    std::shared_ptr<WeaponModuleMuzzleFlash*> self;
};

}  // namespace MainProject::WeaponPart
