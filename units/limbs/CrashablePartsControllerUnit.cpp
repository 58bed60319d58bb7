/*
 * Listens to the unit's health and turns some of the surviving hits into lost limbs. A hit must
 * first use up a countdown, then one random candidate limb is picked and its chance rolled. On
 * success the table is updated first, and the effect, the loose limb and the sound follow. The
 * list of candidates holds indices into the limb table, so it has to be brought up to date
 * whenever the flags there change.
 */
#include "units/limbs/CrashablePartsControllerUnit.h"

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/pools/PopWithComponent.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/health/IHealth.h"
#include "units/limbs/DetachedPart.h"

namespace MainProject::UnitPart {
namespace {

constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

/// Along the damage origin's forward axis; without an origin away from the hit point when the hit
/// has one (a zero point means none), else straight up.
Engine::Vector3 FlyDirection(const HealthChangeEvent& change, Engine::Vector3 limbPosition) {
    if (const IInGameObject* origin = change.ChangeOrigin.Value()) {
        return origin->transform().Forward();
    }
    if (change.ChangePoint.SqrMagnitude() > 0.0f) {
        const Engine::Vector3 away = limbPosition - change.ChangePoint;
        // A hit point practically on the limb gives no usable direction, so it falls through to
        // straight up.
        if (away.Magnitude() > MIN_DIRECTION_LENGTH) {
            return away.Normalized();
        }
    }
    return Engine::Vector3::Up();
}

}  // namespace

TOWNHOLD_COMPONENT(CrashablePartsControllerUnit);

void CrashablePartsControllerUnit::Awake() {
    health = Engine::Ref<IHealth>(GetObject().GetComponent<IHealth>());
    IHealth* own = health.Get();
    // Without health nothing is subscribed, so hits never reach this component.
    if (own == nullptr) {
        Engine::Log::Error("[Limbs] CrashablePartsControllerUnit on '" + GetObject().Name() +
                           "' has no health");
        return;
    }
    own->OnChange().Subscribe(this, &CrashablePartsControllerUnit::OnHealthChange);
}

void CrashablePartsControllerUnit::OnDestroy() {
    if (IHealth* own = health.Get()) {
        own->OnChange().UnsubscribeAll(this);
    }
}

// Each enabling counts as a new life, which suits units that are reused. The table is reset before
// the candidates are collected, because they are chosen by its flags.
void CrashablePartsControllerUnit::OnEnable() {
    Reinitialize();
    nextHitBetweenCrashed = firstHitsBetweenCrashed;
    RebuildActiveInfos();
}

void CrashablePartsControllerUnit::RebuildActiveInfos() {
    activeInfos.clear();
    for (size_t i = 0; i < infos.size(); ++i) {
        if (!infos[i].Crashed && infos[i].Active) {
            activeInfos.push_back(i);
        }
    }
}

// Limbs crashed by default are included; dependent limbs that only lost Active are not.
std::vector<CrashablePartType> CrashablePartsControllerUnit::GetCrashedParts() const {
    std::vector<CrashablePartType> crashed;
    for (const CrashablePartInfo& info : infos) {
        if (info.Crashed) {
            crashed.push_back(info.PartType);
        }
    }
    return crashed;
}

void CrashablePartsControllerUnit::OnHealthChange(const HealthChangeEvent& change) {
    // Only a loss that leaves the unit alive: a killing hit leaves the limbs to the ragdoll.
    if (change.CurrentHealth == 0.0f || !(change.CurrentHealth < change.CurrentHealthBefore)) {
        return;
    }
    if (activeInfos.empty()) {
        return;
    }
    // With a count of 2, two hits bring it to 1 and 0 and pass; the third brings it to -1 and
    // rolls. A failed roll does not reset it, so each further hit rolls too, until a limb goes.
    if (--nextHitBetweenCrashed >= 0) {
        return;
    }
    // The upper bound is exclusive, so the pick is a valid position in the candidate list, and the
    // roll is 0 to 99.
    const int pick = Engine::Random::Range(0, static_cast<int>(activeInfos.size()));
    const int roll = Engine::Random::Range(0, CHANCE_ROLL_RANGE);
    const size_t index = activeInfos[static_cast<size_t>(pick)];
    // A chance of 30 succeeds for rolls 0 to 29, which is 30 in 100. A chance of 0 never succeeds
    // and 100 always does.
    if (!(infos[index].ChanceToCrash > static_cast<float>(roll))) {
        return;
    }
    // The reference stays valid below, since crashing a limb changes table entries but never adds
    // or removes them.
    const CrashablePartInfo& info = infos[index];
    DeactivatePart(info.PartType);
    // The pick is a position in the current list, so this has to come before a rebuild. The
    // rebuild is needed only when dependent limbs may have dropped out as well.
    activeInfos.erase(activeInfos.begin() + pick);
    if (!info.DependendPartsIds.empty()) {
        RebuildActiveInfos();
    }
    nextHitBetweenCrashed = hitsBetweenCrashed;

    InGameContext* context = InGameContext::Current.get();
    Engine::SceneObject* target = info.Target.Get();
    // The limb is already shrunk to nothing, but scaling does not move it, so its position still
    // serves for the effect.
    if (info.HitParticle != nullptr && target != nullptr && context != nullptr &&
        context->ParticlesPool != nullptr) {
        context->ParticlesPool->Pop(info.HitParticle, target->GetTransform().Position(),
                                    Engine::Quaternion::Identity(), true);
    }
    if (info.Detachable) {
        Detach(info, change);
    }
    if (soundConfig != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(soundConfig);
    }
}

void CrashablePartsControllerUnit::Detach(const CrashablePartInfo& info, const HealthChangeEvent& change) {
    InGameContext* context = InGameContext::Current.get();
    Engine::SceneObject* target = info.Target.Get();
    if (context == nullptr || context->ObjectsPool == nullptr || target == nullptr) {
        return;
    }
    DetachedPart* part = Shared::PopWithComponent<DetachedPart>(
        *context->ObjectsPool,
        [](const Engine::SceneObject& loose) {
            return "[Limbs] Loose limb '" + loose.Name() + "' has no DetachedPart";
        },
        info.Detachable.asset);
    if (part == nullptr) {
        return;
    }
    Engine::Transform& limb = target->GetTransform();
    // The pose is taken without the scale, so the loose limb does not inherit the zero size of the
    // crashed one. Activating comes before the push because it ends the kinematic state, in which
    // a body does not respond to forces.
    part->Activate(limb, GetObject().GetComponent<Engine::Collider>());
    part->AddForce(FlyDirection(change, limb.Position()));
}

}  // namespace MainProject::UnitPart
