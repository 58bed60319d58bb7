/*
 * Takes the level's default unit type as the bone's sound type at start, or none without a sounds
 * controller.
 */
#include "units/ragdoll/RagdollSounds.h"

#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(RagdollSounds);

void RagdollSounds::Start() {
    const WorldSoundsController* sounds = LevelWorldSounds();
    soundBodyType = sounds != nullptr ? sounds->DefaultUnitType : nullptr;
}

}  // namespace MainProject::UnitPart
