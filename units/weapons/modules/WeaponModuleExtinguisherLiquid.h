#pragma once

#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"
#include "units/weapons/WeaponModuleBase.h"

namespace Engine {
class Collider;
}

namespace MainProject::UnitPart {
class HierarchyTransformIdConfig;
class IHierarchyTransformOwner;
}  // namespace MainProject::UnitPart

namespace MainProject::WeaponPart {

class ExtinguisherJetBlaster;

/// The liquid extinguisher's stream: a pooled blaster at the nozzle while the weapon is active, its end
/// following the target with a wobble during the attack, and cooling around the end of the stream
/// while the stream reaches it.
class WeaponModuleExtinguisherLiquid : public WeaponModuleBase, public IUpdatableWeaponModule {
public:
    /// Size of the physics overlap buffer.
    static constexpr int COUNT_OF_PHYSIC_HITS = 32;

    struct Data {
        float Damage = 20;                ///< heat taken per cooling step, >= 0
        float DamageDelay = 0.5f;         ///< least game seconds between two cooling steps, >= 0
        float DamageRadius = 1;           ///< units cooled around the end of the stream, >= 0
        bool UsePhysicDetection = false;  ///< find what to cool by a physics overlap, not the fire registry
        Engine::TemplateRef<ExtinguisherJetBlaster> BlasterLogicTemplate;  ///< the blaster; none: no stream
        const UnitPart::HierarchyTransformIdConfig* BlasterLogicTransformId = nullptr;  ///< the nozzle anchor
        float EndPointLerpSpeed = 1;        ///< how fast the end follows its goal, per second, >= 0
        float RestartJetDistance = 3;       ///< units: a goal farther from the end restarts the stream
        bool UsePhysicsCorrection = false;  ///< stop the goal at the first obstacle on the way

        template <class V>
        void VisitFields(V& visit) {
            visit("Damage", Damage);
            visit("DamageDelay", DamageDelay);
            visit("DamageRadius", DamageRadius);
            visit("UsePhysicDetection", UsePhysicDetection);
            visit("BlasterLogicTemplate", BlasterLogicTemplate);
            visit("BlasterLogicTransformId", BlasterLogicTransformId);
            visit("EndPointLerpSpeed", EndPointLerpSpeed);
            visit("RestartJetDistance", RestartJetDistance);
            visit("UsePhysicsCorrection", UsePhysicsCorrection);
        }
    };

    WeaponModuleExtinguisherLiquid(IWeaponController& owner, IWeapon& weapon, const Data& settings);
    ~WeaponModuleExtinguisherLiquid() override;
    WeaponModuleExtinguisherLiquid(const WeaponModuleExtinguisherLiquid&) = delete;
    WeaponModuleExtinguisherLiquid& operator=(const WeaponModuleExtinguisherLiquid&) = delete;

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>& target) override;
    void Activate() override;
    void Deactivate() override;
    void UpdateAttack() override;

    /// The blaster of the current activation; null while inactive or without a template.
    ExtinguisherJetBlaster* Blaster() const { return blaster.Get(); }
    /// The aimed point: the target's position raised a little.
    Engine::Vector3 TargetPosition() const { return targetPosition; }

private:
    void AimAt(const std::optional<WeaponTargetData>& target);
    void HandleDoDamage(Engine::Vector3 position);

    Data data;
    Engine::Ref<ExtinguisherJetBlaster> blaster;
    Engine::Ref<UnitPart::IHierarchyTransformOwner> hierarchyTransformOwner;  // may be missing
    Engine::Vector3 targetPosition;
    float nextDamageTime = 0;  // game seconds
    std::vector<Engine::Collider*>
        sphereOverlapColliders;  // COUNT_OF_PHYSIC_HITS, only with physic detection
};

}  // namespace MainProject::WeaponPart
