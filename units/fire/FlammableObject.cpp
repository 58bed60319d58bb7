/*
 * Turns one heat value into a flame state, and that state into an effect, a sound, a scorch and
 * damage to whatever stands near. Heat enters through SetHeatLevel, which clamps it and then runs
 * UpdateFlameState and UpdateRenderers; a change of state goes on to ApplyVisuals.
 * BurnDamageRoutine runs beside that path from enable to disable and only reads flameState at each
 * tick. OnDisable takes back the registration, the routine and the scorch but leaves heat and
 * state alone, so the next OnEnable rebuilds the visuals from them.
 */
#include "units/fire/FlammableObject.h"

#include <array>

#include "frame/context/InGameContext.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "units/fire/FlammableController.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/teams/TeamConfig.h"

namespace MainProject::FirePart {

namespace {

FlammableController* LevelRegistry() {
    return InGameContext::Current != nullptr ? InGameContext::Current->FlammableController : nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(FlammableObject);

void FlammableObject::Awake() {
    // The authored colours are read once, here, so OnEnable finds them ready when it first
    // scorches.
    if (colorizeRenderers) {
        flammableRenderers = std::make_unique<FlammableRenderers>(GetObject());
    }
    auto& receiver = GetObject().GetOrAddComponent<SoundPart::SoundEventReceiver>();
    receiver.SetPriority(SOUND_PRIORITY);
    soundEventReceiver = &receiver;
}

void FlammableObject::OnEnable() {
    InGameObjectBase::OnEnable();
    // The controller is remembered so that OnDisable unregisters from the one joined here, even if
    // the current context has changed since.
    registry = LevelRegistry();
    if (FlammableController* controller = registry.Get()) {
        controller->AddFlammable(this);
        controller->AddHeater(this);
    }
    // The visuals of the whole state follow right below, so the state change alone shows nothing.
    UpdateFlameState(false);
    StopRoutine(burnDamage);
    burnDamage = StartRoutine(BurnDamageRoutine());
    // Passing Non as the old state keeps the end puff from playing on enable, while an object
    // authored with enough heat shows its flames at once.
    ApplyVisuals(FirePart::FlameState::Non, flameState);
    UpdateRenderers();
}

void FlammableObject::OnDisable() {
    InGameObjectBase::OnDisable();
    if (FlammableController* controller = registry.Get()) {
        controller->RemoveFlammable(this);
        controller->RemoveHeater(this);
    }
    registry = nullptr;
    // Switching the object off ends the routine anyway; disabling the component alone must too, or the
    // next enable would run a second one.
    StopRoutine(burnDamage);
    if (flammableRenderers != nullptr) {
        flammableRenderers->Reset();
    }
}

void FlammableObject::SetHeatLevel(float value) {
    const float clamped = Engine::Mathf::Clamp(value, 0.0f, maxHeatLevel);
    // Compared after clamping, so warming an object at 100 of 100 to 101 ends here without
    // touching state or materials.
    if (clamped == heatLevel) {
        return;
    }
    heatLevel = clamped;
    UpdateFlameState(true);
    UpdateRenderers();
}

void FlammableObject::UpdateFlameState(bool applyVisuals) {
    // A fire ignores the thresholds below until its heat is down to fireStopMinLevel. With the
    // defaults it catches at 50, still burns at 6 and goes out at 5, straight to Non, since 5 is
    // also below the hot threshold of 20.
    if (flameState == FirePart::FlameState::OnFire && heatLevel > fireStopMinLevel) {
        return;
    }
    FirePart::FlameState next = FirePart::FlameState::OnFire;
    // With the defaults exactly 20 is still Non, 21 is Hot and exactly 50 is OnFire.
    if (heatLevel <= hotStartHeatLevel) {
        next = FirePart::FlameState::Non;
    } else if (heatLevel < fireStartHeatLevel) {
        next = FirePart::FlameState::Hot;
    }
    if (next == flameState) {
        return;
    }
    const FirePart::FlameState previous = flameState;
    flameState = next;
    if (applyVisuals) {
        ApplyVisuals(previous, next);
    }
}

void FlammableObject::ApplyVisuals(FirePart::FlameState oldState, FirePart::FlameState newState) {
    Shared::ParticlesPool& pool = InGameContext::LevelParticlesPool();
    if (Engine::SceneObject* previous = currentParticle.Get()) {
        // Detached before it stops, so the dying flames no longer move with this object.
        previous->GetTransform().SetParent(nullptr);
        if (auto* system = previous->GetComponent<Engine::ParticleSystem>()) {
            system->Stop(true);
        }
        // The only automatic return this instance gets: its flames die out where they were.
        pool.AutoPushToPool(previous);
    }
    currentParticle = nullptr;

    const Engine::Template* lasting = nullptr;
    Engine::Vector3 offset;
    if (newState == FirePart::FlameState::OnFire) {
        lasting = onFireFxTemplate;
        offset = onFireFxOffset;
    } else if (newState == FirePart::FlameState::Hot) {
        lasting = hotFxTemplate;
        offset = hotFxOffset;
    }
    if (lasting != nullptr) {
        // The lasting effect hangs under this transform at a local offset. It is kept in
        // currentParticle because the next call here has to detach and return it.
        currentParticle = pool.Pop(lasting, &GetTransform(), offset, Engine::Quaternion::Identity(), false);
    }

    // Only leaving the OnFire state gives the puff. It is placed at a world point worked out from
    // the local offset and is not parented, so it stays put if the object moves on.
    if (oldState == FirePart::FlameState::OnFire && onFireEndFxTemplate != nullptr) {
        const Engine::Transform& own = GetTransform();
        pool.Pop(onFireEndFxTemplate, own.TransformPoint(onFireEndFxOffset), own.Rotation(), true);
    }

    SoundPart::SoundEventReceiver* receiver = soundEventReceiver.Get();
    if (fireSound == nullptr || receiver == nullptr) {
        return;
    }
    if (newState == FirePart::FlameState::OnFire) {
        receiver->Play(fireSound, Engine::Random::Range(MIN_FIRE_VOLUME, MAX_FIRE_VOLUME));
    } else {
        receiver->Stop(fireSound);
    }
}

void FlammableObject::UpdateRenderers() {
    // A full scorch is final until Reset puts the factor back to 0, so there is nothing left to
    // compute.
    if (flammableRenderers == nullptr || flammableRenderers->Factor() >= 1) {
        return;
    }
    // With the defaults the span is 100 - 20 = 80, so a heat of 60 gives an excess of 40 and a
    // target of 0.5.
    const float span = maxHeatLevel - hotStartHeatLevel;
    const float excess = Engine::Mathf::Max(heatLevel - hotStartHeatLevel, 0.0f);
    // A range with no room between hot and maximum scorches fully at once.
    const float target = span > 0 ? Engine::Mathf::Clamp01(excess / span) : (excess > 0 ? 1.0f : 0.0f);
    const float current = flammableRenderers->Factor();
    const float factor = Engine::Mathf::Max(target, current);
    // The difference is taken from the last factor applied, so small skipped steps add up instead
    // of getting lost: from 0.5, a target of 0.51 is skipped and 0.53 is applied. A target of 1 is
    // let through however small the step, or the scorch could stop just short of full.
    if (factor >= 1 || Engine::Mathf::Abs(factor - current) > FACTOR_STEP) {
        flammableRenderers->SetFactor(factor);
    }
}

Engine::Routine FlammableObject::BurnDamageRoutine() {
    // Checked once per enable: with neither kind of damage set the routine ends for good and costs
    // nothing per tick.
    if (selfDamage <= 0 && damage <= 0) {
        co_return;
    }
    const Engine::Ref<UnitPart::IHealth> ownHealth(GetComponent<UnitPart::IHealth>());
    std::array<Engine::Collider*, DAMAGE_COLLIDERS> found{};
    while (true) {
        // The delay runs whether or not the object burns, so ticks keep their rhythm from the
        // enable. With a delay of 1, a fire caught 3.4 seconds in first hurts at about 4.
        co_await Engine::WaitSeconds{damageDelay};
        if (flameState != FirePart::FlameState::OnFire) {
            continue;
        }
        const Engine::Vector3 position = GetTransform().Position();
        UnitPart::IHealth* own = ownHealth.Get();
        if (selfDamage > 0 && own != nullptr) {
            UnitPart::HealthExtensions::DoDamage(own, selfDamage, InGameObjectIdProxy(), std::nullopt,
                                                 position);
        }
        if (damage <= 0) {
            continue;
        }
        // The buffer is reused between ticks, so entries from count onward may be left over from
        // an earlier one and must not be read.
        const int count =
            Engine::Physics::OverlapSphere(position, damageRange, found.data(), DAMAGE_COLLIDERS,
                                           damageLayerMask, Engine::QueryTriggerInteraction::Ignore);
        const InGameObjectIdProxy origin = CurrentObjectProxy();
        // One hit per collider: a body with several shapes in range burns faster.
        for (int i = 0; i < count; ++i) {
            auto* health =
                found[i] != nullptr ? found[i]->GetObject().GetComponent<UnitPart::IHealth>() : nullptr;
            // The object's own health is left out here because selfDamage alone decides what it
            // loses.
            if (health != nullptr && health != own) {
                UnitPart::HealthExtensions::DoDamage(health, damage, origin, std::nullopt, position);
            }
        }
    }
}

}  // namespace MainProject::FirePart
