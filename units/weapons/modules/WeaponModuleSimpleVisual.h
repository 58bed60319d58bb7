#pragma once

#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"
#include "platform/render/ParticleSystem.h"
#include "units/weapons/IVisualModule.h"
#include "units/weapons/WeaponModuleBase.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::UnitPart {
class HierarchyTransformIdConfig;
class IHierarchyTransformOwner;
}  // namespace MainProject::UnitPart

namespace MainProject::WeaponPart {

/// Shows the weapon's model: in the hand while the weapon is taken on, at an idle anchor (back, belt)
/// otherwise, with a trail that plays during the damage window. The model is taken from the object
/// pool once and kept for the weapon's life, so a carried weapon stays visible while inactive; the
/// trail is taken at each activation and given back (and forgotten) at each deactivation.
class WeaponModuleSimpleVisual : public WeaponModuleBase, public IVisualModule {
public:
    struct Data {
        const UnitPart::HierarchyTransformIdConfig* AttackTransformId =
            nullptr;                    ///< anchor while taken on (a hand)
        Engine::Vector3 AttackPOffset;  ///< local position of the model at that anchor, metres
        Engine::Vector3 AttackROffset;  ///< local rotation of the model at that anchor, Euler degrees
        const UnitPart::HierarchyTransformIdConfig* IdleTransformId = nullptr;  ///< anchor otherwise
        const Engine::Template* VisualTemplate = nullptr;           ///< the model; none shows nothing
        Engine::TemplateRef<Engine::ParticleSystem> TrailTemplate;  ///< the trail; may be empty
        Engine::Vector3 TrailPositionOffset;  ///< local position of the trail on the model, metres
        Engine::Vector3 TrailRotationOffset;  ///< local rotation of the trail on the model, Euler degrees

        template <class V>
        void VisitFields(V& visit) {
            visit("AttackTransformId", AttackTransformId);
            visit("AttackPOffset", AttackPOffset);
            visit("AttackROffset", AttackROffset);
            visit("IdleTransformId", IdleTransformId);
            visit("VisualTemplate", VisualTemplate);
            visit("TrailTemplate", TrailTemplate);
            visit("TrailPositionOffset", TrailPositionOffset);
            visit("TrailRotationOffset", TrailRotationOffset);
        }
    };

    WeaponModuleSimpleVisual(IWeaponController& owner, IWeapon& weapon, const Data& settings);

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;
    void Activate() override;
    void Deactivate() override;

    AddVisualEvent& OnAddVisual() override { return onAddVisual; }

    /// The model's object; null before the first activation with a model, or once destroyed.
    Engine::SceneObject* CreatedVisual() const { return createdVisual.Get(); }
    /// The trail of the current activation; null when none.
    Engine::ParticleSystem* TrailParticle() const { return trailParticle.Get(); }

private:
    void PlaceAt(const UnitPart::HierarchyTransformIdConfig* anchorId);
    void ReturnTrail();

    Data data;
    Engine::Ref<UnitPart::IHierarchyTransformOwner> hierarchyTransformOwner;  // may be missing
    Engine::Ref<Engine::SceneObject> createdVisual;
    Engine::Ref<Engine::ParticleSystem> trailParticle;
    AddVisualEvent onAddVisual;
};

}  // namespace MainProject::WeaponPart
