/*
 * Steers a jet of extinguishing liquid and turns its reports into cooling. Activation takes one
 * blaster from the level pool and deactivation returns it; in between, the attack stages switch it
 * on and off and record the point to aim at. UpdateAttack then drags the jet's end toward that
 * point. The blaster answers through its OnDoDamage event, whose position HandleDoDamage uses to
 * lower the heat of burning objects nearby. Without a blaster, the attack stages and the updates
 * do nothing, so Activate has to come first.
 */
#include "units/weapons/modules/WeaponModuleExtinguisherLiquid.h"

#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"
#include "units/jet/ExtinguisherJetBlaster.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

using Engine::Mathf;
using Engine::Vector3;

namespace {

constexpr float TARGET_RAISE = 0.2f;  // units above the target's position that the stream aims at
// Offsets shorter than this count as no direction, which keeps DirectionOrZero from dividing by a
// length at or near zero.
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;
constexpr float CORRECTION_RAISE = 0.5f;  // the obstacle ray starts this far above the nozzle...
constexpr float CORRECTION_AHEAD = 0.5f;  // ...and this far toward the target
constexpr float WOBBLE = 0.5f;            // units the goal sways around the aimed point

// The result may be null. Activate then searches again, and if that fails too it hangs the blaster
// on the controller's own transform.
UnitPart::IHierarchyTransformOwner* FindAnchorOwner(const IWeaponController& owner) {
    return owner.sceneObject().GetComponentInChildren<UnitPart::IHierarchyTransformOwner>(true);
}

Vector3 DirectionOrZero(Vector3 offset) {
    const float length = offset.Magnitude();
    return length < MIN_DIRECTION_LENGTH ? Vector3::Zero() : offset / length;
}

// The difference is not clamped here: heat 5 with damage 20 hands -15 to SetHeatLevel.
void Cool(FirePart::IFlammable& flammable, float damage) {
    flammable.SetHeatLevel(flammable.HeatLevel() - damage);
}

}  // namespace

WeaponModuleExtinguisherLiquid::WeaponModuleExtinguisherLiquid(IWeaponController& owner, IWeapon& weapon,
                                                               const Data& settings)
    : WeaponModuleBase(owner, weapon), data(settings), hierarchyTransformOwner(FindAnchorOwner(owner)) {
    // The buffer gets its full size once, because OverlapSphere writes straight into its storage
    // and is told it has COUNT_OF_PHYSIC_HITS slots.
    if (data.UsePhysicDetection) {
        sphereOverlapColliders.resize(COUNT_OF_PHYSIC_HITS);
    }
}

WeaponModuleExtinguisherLiquid::~WeaponModuleExtinguisherLiquid() {
    // The handler captures a raw `this`, and the blaster can outlive the module, so the
    // subscription must end here if Deactivate has not run.
    if (ExtinguisherJetBlaster* current = blaster.Get()) {
        current->OnDoDamage.UnsubscribeAll(this);
    }
}

void WeaponModuleExtinguisherLiquid::Activate() {
    // A repeated activation keeps the current blaster. Taking another would lose the first one and
    // leave its handler subscribed.
    if (blaster.Get() != nullptr) {
        return;
    }
    if (hierarchyTransformOwner.Get() == nullptr) {
        // The unit's visual may have been built after the weapon.
        hierarchyTransformOwner = FindAnchorOwner(WeaponController());
    }
    const UnitPart::IHierarchyTransformOwner* anchors = hierarchyTransformOwner.Get();
    Engine::Transform* anchor =
        anchors != nullptr ? anchors->GetHierarchyTransform(data.BlasterLogicTransformId) : nullptr;
    // This covers both a missing anchor owner and an owner that has no transform for the
    // configured id.
    if (anchor == nullptr) {
        anchor = &WeaponController().transform();
    }
    blaster = InGameContext::LevelObjectsPool().Pop(data.BlasterLogicTemplate, anchor, Vector3(),
                                                    Engine::Quaternion::Identity());
    if (ExtinguisherJetBlaster* current = blaster.Get()) {
        current->OnDoDamage.Subscribe(this, [this](Vector3 position) { HandleDoDamage(position); });
    }
}

void WeaponModuleExtinguisherLiquid::Deactivate() {
    ExtinguisherJetBlaster* current = blaster.Get();
    // Forgotten first, so a second deactivation never gives it back twice.
    blaster = nullptr;
    if (current == nullptr) {
        return;
    }
    // The handler goes before the blaster returns to the pool; otherwise its next user's damage
    // events would still reach this module.
    current->OnDoDamage.UnsubscribeAll(this);
    InGameContext::LevelObjectsPool().Push(current);
}

// Without a live target the last aimed point stays, so the stream holds its place when the target
// disappears during an attack.
void WeaponModuleExtinguisherLiquid::AimAt(const std::optional<WeaponTargetData>& target) {
    if (!target.has_value()) {
        return;
    }
    if (const IInGameObject* aimed = target->Target.Value()) {
        targetPosition = aimed->transform().Position() + Vector3::Up() * TARGET_RAISE;
    }
}

void WeaponModuleExtinguisherLiquid::DoAttackStage(WeaponEvent stage,
                                                   const std::optional<WeaponTargetData>& target) {
    ExtinguisherJetBlaster* current = blaster.Get();
    if (current == nullptr) {
        return;
    }
    switch (stage) {
        case WeaponEvent::StartAttack: {
            current->SetActive(true);
            const bool live = target.has_value() && target->Target.Value() != nullptr;
            AimAt(target);
            // The end is put on a live target at once, so the stream does not sweep over from
            // where the previous attack left it. This also keeps the first update from seeing a
            // large gap and restarting the jet.
            if (live) {
                if (Engine::Transform* end = current->EndPoint()) {
                    end->SetPosition(targetPosition);
                }
            }
            break;
        }
        // The blaster is merely switched off and stays with the module for the next attack;
        // Deactivate is what gives it back.
        case WeaponEvent::StopAttack:
            current->SetActive(false);
            break;
        // Stages other than start and stop refresh the aimed point, and UpdateAttack picks it up
        // from there.
        default:
            AimAt(target);
            break;
    }
}

void WeaponModuleExtinguisherLiquid::UpdateAttack() {
    ExtinguisherJetBlaster* current = blaster.Get();
    Engine::Transform* end = current != nullptr ? current->EndPoint() : nullptr;
    if (end == nullptr) {
        return;
    }
    Vector3 aimed = targetPosition;
    if (data.UsePhysicsCorrection) {
        const Vector3 start = current->CurrentStartPosition();
        // When the aimed point coincides with the nozzle this is zero, and the ray then starts
        // straight above the nozzle.
        const Vector3 dir = DirectionOrZero(aimed - start);
        const Vector3 origin = start + Vector3::Up() * CORRECTION_RAISE + dir * CORRECTION_AHEAD;
        const Vector3 toTarget = aimed - origin;
        Engine::RaycastHit hit;
        // The ray ends at the aimed point, so obstacles behind the target do not matter. A hit
        // moves the goal for this update and leaves targetPosition as it was.
        if (Engine::Physics::Raycast(origin, toTarget.Normalized(), hit, toTarget.Magnitude())) {
            aimed = hit.Point;
        }
    }

    const float t = Engine::Time::GameTime();
    // The different rates (3, 2 and 1) keep the sway from tracing a plain circle. The upward part
    // runs from 0.1 to 0.5, so after WOBBLE the goal floats 0.05 to 0.25 units above the aimed
    // point.
    const Vector3 sway = Vector3::Right() * Mathf::Sin(3.0f * t) + Vector3::Forward() * Mathf::Cos(2.0f * t) +
                         Vector3::Up() * (0.3f + 0.2f * Mathf::Sin(t));
    const Vector3 goal = aimed + sway * WOBBLE;

    Vector3 position = end->Position();
    // With the default of 3, a gap of 3.5 restarts the jet and puts its end right on the goal,
    // since the step below then has no distance left to cover. A gap of 2 is closed gradually.
    if (Vector3::Distance(goal, position) > data.RestartJetDistance) {
        current->RestartJet();
        position = goal;
    }
    // At speed 1 and a frame of 0.02 s the end covers 2% of the gap. The clamp stops a long frame
    // from carrying it past the goal.
    const float k = Mathf::Clamp01(Engine::Time::DeltaTime() * data.EndPointLerpSpeed);
    end->SetPosition(position + (goal - position) * k);
}

void WeaponModuleExtinguisherLiquid::HandleDoDamage(Vector3 position) {
    const float now = Engine::Time::GameTime();
    // With a delay of 0.5, a report accepted at 10.0 blocks those before 10.5, and one at exactly
    // 10.5 passes. The delay starts even when nothing is found to cool.
    if (now < nextDamageTime) {
        return;
    }
    nextDamageTime = now + data.DamageDelay;

    if (data.UsePhysicDetection) {
        const int found = Engine::Physics::OverlapSphere(position, data.DamageRadius,
                                                         sphereOverlapColliders.data(), COUNT_OF_PHYSIC_HITS);
        for (int i = 0; i < found; ++i) {
            Engine::Collider* collider = sphereOverlapColliders[static_cast<size_t>(i)];
            // The flammable is looked up on the collider's own object, not on its parents.
            auto* flammable =
                collider != nullptr ? collider->GetObject().GetComponent<FirePart::IFlammable>() : nullptr;
            if (flammable != nullptr && flammable->HeatLevel() > 0) {
                Cool(*flammable, data.Damage);
            }
        }
        return;
    }

    const InGameContext* context = InGameContext::Current.get();
    const FirePart::FlammableController* fire = context != nullptr ? context->FlammableController : nullptr;
    if (fire == nullptr) {
        return;
    }
    const float sqrRadius = data.DamageRadius * data.DamageRadius;
    // Objects are collected first and cooled after the loop, so a registry change set off by
    // SetHeatLevel cannot disturb the iteration.
    std::vector<Engine::Ref<FirePart::IFlammable>> cooled;
    for (const Engine::Ref<FirePart::IFlammable>& entry : fire->AllFlammables()) {
        const FirePart::IFlammable* flammable = entry.Get();
        // Squared distances avoid a square root, and an object exactly on the radius is included.
        // Distance is measured to the object's position, whereas the overlap above tests its
        // colliders.
        if (flammable != nullptr && flammable->HeatLevel() > 0 &&
            (flammable->transform().Position() - position).SqrMagnitude() <= sqrRadius) {
            cooled.push_back(entry);
        }
    }
    for (const Engine::Ref<FirePart::IFlammable>& entry : cooled) {
        // The reference is read again because cooling an earlier object may have ended this one.
        if (FirePart::IFlammable* flammable = entry.Get()) {
            Cool(*flammable, data.Damage);
        }
    }
}

}  // namespace MainProject::WeaponPart
