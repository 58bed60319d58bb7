/*
 * Turns a car's physics contacts into impact sounds. The contact's relative speed decides both
 * whether there is a sound and which impact type it gets; the level's sound controller is fetched
 * at each contact and handed the pair of bodies.
 */
#include "citylife/cars/BaseCarSoundController.h"

#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/contacts/Collision.h"
#include "units/sound/SoundBodyCollision.h"

namespace MainProject {
TOWNHOLD_COMPONENT(BaseCarSoundController);

const SoundBodyTypeConfig* BaseCarSoundController::SoundBodyType() const {
    const WorldSoundsController* sounds = SoundBodyCollision::LevelWorldSounds();
    return sounds != nullptr ? sounds->DefaultCarType : nullptr;
}

void BaseCarSoundController::OnCollisionEnter(const Engine::Collision& collision) {
    const float speed = collision.RelativeVelocity.Magnitude();
    WorldSoundsController* sounds = SoundBodyCollision::LevelWorldSounds();
    // Relative speed counts, not the car's own, so a parked car struck at 5 m/s still sounds;
    // exactly 1 m/s passes too.
    if (speed < MIN_COLLISION_SPEED || sounds == nullptr) {
        return;
    }
    // The sound is placed at the car's own position, not where the bodies touch.
    const Engine::Vector3 point = GetTransform().Position();
    const CollisionImpactType impact = WorldSoundsController::GetImpactType(speed);
    if (const ISoundBody* other = SoundBodyCollision::OtherSoundBody(collision)) {
        sounds->InvokeCollision(this, other, point, impact, true);
        return;
    }
    sounds->InvokeCollision(sounds->DefaultCarType, &GetObject(), sounds->DefaultUnknownType,
                            &collision.GetObject(), point, impact, true);
}

}  // namespace MainProject
