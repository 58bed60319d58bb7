/*
 * Turns a physical contact into a call to the level's world sounds, after dropping knocks that are
 * too soon, too slow or within one object tree. The other side is described by its sound body if
 * it has one, else by the level's unknown type.
 */
#include "levelscript/sounds/KnockingSoundBody.h"

#include "frame/context/InGameContext.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/contacts/Collision.h"

namespace MainProject {

WorldSoundsController* KnockingSoundBody::LevelWorldSounds() {
    return InGameContext::Current != nullptr ? InGameContext::Current->WorldSoundsController : nullptr;
}

void KnockingSoundBody::OnCollisionEnter(const Engine::Collision& collision) {
    const float now = Engine::Time::GameTime();
    if (now < lockTime || collision.RelativeVelocity.SqrMagnitude() < MIN_SQR_SPEED ||
        &collision.Root() == &GetTransform().Root()) {
        return;
    }
    WorldSoundsController* sounds = LevelWorldSounds();
    if (sounds == nullptr) {
        return;
    }
    // Set only once world sounds are found, but before it is known whether anything plays: a knock
    // at 5.0 silences this body until 5.2 even if no sound matches.
    lockTime = now + LOCK_TIME;
    const CollisionImpactType impact =
        WorldSoundsController::GetImpactType(collision.RelativeVelocity.Magnitude());
    const Engine::Vector3 position = GetTransform().Position();
    Engine::SceneObject& other = collision.GetObject();
    const ISoundBody* otherBody = other.GetComponent<ISoundBody>();
    // The collision's object is asked first, then the object of its transform.
    if (otherBody == nullptr) {
        otherBody = collision.Transform().GetObject().GetComponent<ISoundBody>();
    }
    if (otherBody != nullptr) {
        sounds->InvokeCollision(this, otherBody, position, impact, true);
    } else {
        sounds->InvokeCollision(soundBodyType, &GetObject(), sounds->DefaultUnknownType, &other, position,
                                impact, true);
    }
}

}  // namespace MainProject
