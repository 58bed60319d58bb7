/*
 * Turns a unit's health, ground, death and collision signals into sounds. Awake secures the
 * receiver first, then subscribes to components on the same object, and OnDestroy drops those
 * subscriptions. Hits and landings play through the unit's own receiver, while death and bumps go
 * to the level's world-sound service at the unit's position and stay silent without a level.
 */
#include "units/sound/BaseUnitSoundController.h"

#include "frame/sound/receivers/SoundEventReceiver.h"
#include "frame/units/IUnit.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/contacts/Collision.h"
#include "units/health/IHealth.h"
#include "units/movement/IUnitMoveController.h"
#include "units/sound/SoundBodyCollision.h"

namespace MainProject::UnitPart {
TOWNHOLD_COMPONENT(BaseUnitSoundController);

void BaseUnitSoundController::Awake() {
    EnsureReceiver();
    Engine::SceneObject& object = GetObject();
    unit = Engine::Ref<IUnit>(object.GetComponent<IUnit>());
    if (IUnit* own = unit.Get()) {
        own->OnDead().Subscribe(this, &BaseUnitSoundController::OnUnitDead);
    }
    health = Engine::Ref<IHealth>(object.GetComponent<IHealth>());
    if (IHealth* own = health.Get()) {
        own->OnChange().Subscribe(this, &BaseUnitSoundController::OnHealthChange);
    }
    if (groundingSound != nullptr) {
        moveController = Engine::Ref<IUnitMoveController>(object.GetComponent<IUnitMoveController>());
        if (IUnitMoveController* move = moveController.Get()) {
            move->OnGroundChange().Subscribe(this, &BaseUnitSoundController::OnGroundChange);
        }
    }
}

// Each reference is tested again because a component may have been absent at Awake; moveController
// also stays empty when there was no landing sound to play.
void BaseUnitSoundController::OnDestroy() {
    if (IUnit* own = unit.Get()) {
        own->OnDead().UnsubscribeAll(this);
    }
    if (IHealth* own = health.Get()) {
        own->OnChange().UnsubscribeAll(this);
    }
    if (IUnitMoveController* move = moveController.Get()) {
        move->OnGroundChange().UnsubscribeAll(this);
    }
}

// Safe to call repeatedly: a receiver already set, by data or by an earlier call, is kept, and
// only an empty reference leads to a lookup or a new component.
void BaseUnitSoundController::EnsureReceiver() {
    if (receiver.Get() == nullptr) {
        receiver = &GetObject().GetOrAddComponent<SoundPart::SoundEventReceiver>();
    }
}

SoundPart::SoundEventReceiver* BaseUnitSoundController::SoundEventReceiver() const {
    // The weapon owner may activate its weapon (and their sound) before this component has woken.
    const_cast<BaseUnitSoundController*>(this)->EnsureReceiver();
    return receiver.Get();
}

const SoundBodyTypeConfig* BaseUnitSoundController::SoundBodyType() const {
    const WorldSoundsController* sounds = SoundBodyCollision::LevelWorldSounds();
    return sounds != nullptr ? sounds->DefaultUnitType : nullptr;
}

void BaseUnitSoundController::OnHealthChange(const HealthChangeEvent& change) {
    // A protected hit that took nothing still sounds; a killing one sounds as a death instead.
    if (change.Type == HealthChangeEventType::Damage && change.CurrentHealth > 0.0f) {
        SoundEventReceiver()->Play(hitSound);
    }
}

void BaseUnitSoundController::OnGroundChange(bool onGround) {
    const float now = Engine::Time::GameTime();
    if (!onGround) {
        flyStartTime = now;
        return;
    }
    // Leaving the ground at 10.0 and landing at 10.4 gives 0.4 and stays silent; landing at 10.6
    // sounds. Exactly 0.5 is still silent.
    if (now - flyStartTime > MIN_FLY_TIME) {
        SoundEventReceiver()->Play(groundingSound);
    }
}

void BaseUnitSoundController::OnUnitDead(const UnitIdProxy&, const InGameObjectIdProxy&) {
    // The unit's own receiver goes into the pool with it, so the death sounds from the spot.
    if (WorldSoundsController* sounds = SoundBodyCollision::LevelWorldSounds()) {
        sounds->InvokeWorldSound(deathSound, GetTransform().Position());
    }
}

void BaseUnitSoundController::OnCollisionEnter(const Engine::Collision& collision) {
    const float speed = collision.RelativeVelocity.Magnitude();
    // Tested before the lookups below, so slow contacts cost no component search. A speed of
    // exactly MIN_COLLISION_SPEED passes.
    if (speed < MIN_COLLISION_SPEED) {
        return;
    }
    const ISoundBody* other = SoundBodyCollision::OtherSoundBody(collision);
    WorldSoundsController* sounds = SoundBodyCollision::LevelWorldSounds();
    // Both sides of a bump must have a sound body, so hitting plain scenery without one makes no
    // sound here.
    if (other == nullptr || sounds == nullptr) {
        return;
    }
    sounds->InvokeCollision(this, other, GetTransform().Position(),
                            WorldSoundsController::GetImpactType(speed), true);
}

}  // namespace MainProject::UnitPart
