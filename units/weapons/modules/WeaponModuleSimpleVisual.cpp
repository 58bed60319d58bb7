/*
 * Moves one pooled model between two anchors of the unit as the weapon is taken on and off, and
 * runs a trail effect parented to that model. Activate gets the model and the trail, puts the
 * model at its idle anchor and then announces it through the event. The attack stages only
 * re-place the model and play or stop the trail, so before the first activation they find nothing
 * and do nothing.
 */
#include "units/weapons/modules/WeaponModuleSimpleVisual.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

namespace {

UnitPart::IHierarchyTransformOwner* FindAnchorOwner(const IWeaponController& owner) {
    return owner.sceneObject().GetComponentInChildren<UnitPart::IHierarchyTransformOwner>(true);
}

}  // namespace

WeaponModuleSimpleVisual::WeaponModuleSimpleVisual(IWeaponController& owner, IWeapon& weapon,
                                                   const Data& settings)
    : WeaponModuleBase(owner, weapon), data(settings), hierarchyTransformOwner(FindAnchorOwner(owner)) {}

// An anchor that cannot be found, for lack of an owner, an id or a match, hides the model instead
// of leaving it at the previous anchor. The next call that finds one shows it again.
void WeaponModuleSimpleVisual::PlaceAt(const UnitPart::HierarchyTransformIdConfig* anchorId) {
    Engine::SceneObject* model = createdVisual.Get();
    if (model == nullptr) {
        return;
    }
    const UnitPart::IHierarchyTransformOwner* owner = hierarchyTransformOwner.Get();
    Engine::Transform* anchor =
        owner != nullptr && anchorId != nullptr ? owner->GetHierarchyTransform(anchorId) : nullptr;
    if (anchor == nullptr) {
        model->SetActive(false);
        return;
    }
    model->SetActive(true);
    Engine::Transform& transform = model->GetTransform();
    transform.SetParent(anchor, false);
    // The local pose is reset on each move, so no offset of the previous anchor survives.
    transform.SetLocalPosition({});
    transform.SetLocalRotation(Engine::Quaternion::Identity());
}

void WeaponModuleSimpleVisual::Activate() {
    if (hierarchyTransformOwner.Get() == nullptr) {
        // The unit's visual may have been built after the weapon.
        hierarchyTransformOwner = FindAnchorOwner(WeaponController());
    }
    if (hierarchyTransformOwner.Get() == nullptr || data.VisualTemplate == nullptr) {
        return;
    }
    // A model kept from an earlier activation is reused; one destroyed since then reads as null
    // and is replaced from the pool.
    if (createdVisual.Get() == nullptr) {
        createdVisual = InGameContext::LevelObjectsPool().Pop(data.VisualTemplate, nullptr, {},
                                                              Engine::Quaternion::Identity());
    }
    Engine::SceneObject* model = createdVisual.Get();
    if (model == nullptr) {
        return;
    }
    ReturnTrail();  // an activation without a deactivation before it keeps one trail only
    if (data.TrailTemplate) {
        trailParticle = InGameContext::LevelObjectsPool().Pop(
            data.TrailTemplate, &model->GetTransform(), data.TrailPositionOffset,
            Engine::Quaternion::Euler(data.TrailRotationOffset));
        // The trail waits stopped until StartDamage plays it.
        if (Engine::ParticleSystem* trail = trailParticle.Get()) {
            trail->Stop(true);
        }
    }
    PlaceAt(data.IdleTransformId);
    // Raised after the placing, so listeners get the model already at its idle anchor, or hidden
    // without one. A reused model is announced again at each activation.
    onAddVisual.Raise(model);
}

void WeaponModuleSimpleVisual::DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) {
    switch (stage) {
        case WeaponEvent::TakeOn:
            PlaceAt(data.AttackTransformId);
            // The attack offsets must follow PlaceAt, which has just zeroed the local pose.
            if (Engine::SceneObject* model = createdVisual.Get()) {
                model->GetTransform().SetLocalPosition(data.AttackPOffset);
                model->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(data.AttackROffset));
            }
            break;
        case WeaponEvent::TakeOff:
            PlaceAt(data.IdleTransformId);
            if (Engine::ParticleSystem* trail = trailParticle.Get()) {
                trail->Stop(true);
            }
            break;
        case WeaponEvent::StartDamage:
            if (Engine::ParticleSystem* trail = trailParticle.Get()) {
                trail->Play(true);
            }
            break;
        case WeaponEvent::StopDamage:
            // Only the emission ends: particles already out live to the end of their lifetime, so
            // the trail fades.
            if (Engine::ParticleSystem* trail = trailParticle.Get()) {
                trail->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
            }
            break;
        default:
            break;
    }
}

void WeaponModuleSimpleVisual::Deactivate() {
    // The model stays at its anchor: the owner shows a carried weapon by it.
    if (createdVisual.Get() != nullptr) {
        ReturnTrail();
    }
}

void WeaponModuleSimpleVisual::ReturnTrail() {
    Engine::ParticleSystem* trail = trailParticle.Get();
    // Forgotten first, so a second deactivation can never give it back twice.
    trailParticle = nullptr;
    if (trail == nullptr) {
        return;
    }
    // Detached before it goes to the pool, so it no longer follows a model that stays with this
    // weapon.
    trail->GetTransform().SetParent(nullptr);
    InGameContext::LevelObjectsPool().Push(&trail->GetObject());
}

}  // namespace MainProject::WeaponPart
