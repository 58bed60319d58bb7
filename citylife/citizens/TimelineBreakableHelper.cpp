/*
 * Plays a prop's break in one call: it reads the prop's pose once and uses it for the broken copy,
 * the effect and the sound. An unset asset drops its own part and leaves the others.
 */
#include "citylife/citizens/TimelineBreakableHelper.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "units/breakables/BreakedObjectController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TimelineBreakableHelper);
TOWNHOLD_METHOD(TimelineBreakableHelper, SpawnBreakable);

void TimelineBreakableHelper::SpawnBreakable() {
    // The fallback is written into the field, so the dereference below is valid and later calls
    // keep using this object.
    if (breakableTransform.Get() == nullptr) {
        breakableTransform = &GetObject();
    }
    const Engine::Transform& prop = breakableTransform->GetTransform();
    const Engine::Vector3 position = prop.Position();
    const Engine::Quaternion rotation = prop.Rotation();
    InGameContext* level = InGameContext::Current.get();
    if (breakableObjectTemplate != nullptr && level != nullptr) {
        if (BreakedObjectController* broken = level->BreakedObjectController) {
            broken->SpawnBreakedObject(breakableObjectTemplate, position, rotation, position);
        }
    }
    // The offset turns with the prop: at a quarter turn about the up axis, an offset of (0, 0, 1)
    // lands one metre along the world's X axis.
    if (particleTemplate != nullptr) {
        // From the helper's own position, as the cutscenes are authored.
        InGameContext::LevelParticlesPool().Pop(
            particleTemplate, GetTransform().Position() + rotation * particleOffset, rotation, true);
    }
    if (breakSound != nullptr && level != nullptr) {
        if (WorldSoundsController* sounds = level->WorldSoundsController) {
            sounds->InvokeWorldSound(breakSound, position);
        }
    }
}

}  // namespace MainProject
