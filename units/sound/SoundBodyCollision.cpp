/*
 * Finds the level's sound service and the other party of a collision for components that sound on
 * bumps.
 */
#include "units/sound/SoundBodyCollision.h"

#include "frame/context/InGameContext.h"
#include "frame/sound/ISoundBody.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/contacts/Collision.h"

namespace MainProject::SoundBodyCollision {

WorldSoundsController* LevelWorldSounds() {
    return InGameContext::Current != nullptr ? InGameContext::Current->WorldSoundsController : nullptr;
}

const ISoundBody* OtherSoundBody(const Engine::Collision& collision) {
    if (const ISoundBody* body = collision.GetObject().GetComponent<ISoundBody>()) {
        return body;
    }
    // The touched shape may sit on a child object, so the lookup falls back to the object of the
    // collision's transform.
    return collision.Transform().GetObject().GetComponent<ISoundBody>();
}

}  // namespace MainProject::SoundBodyCollision
