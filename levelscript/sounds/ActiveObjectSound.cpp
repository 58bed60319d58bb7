/*
 * Settles the body type of active and passive props once, at Start; the type set on the prop wins
 * over the level's default.
 */
#include "levelscript/sounds/ActiveObjectSound.h"

#include "levelscript/sounds/SoundBodyTypeConfig.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ActiveObjectSound);
TOWNHOLD_COMPONENT(PassiveObjectSound);

namespace {

const SoundBodyTypeConfig* TypeOrDefault(const SoundBodyTypeConfig* custom) {
    if (custom != nullptr) {
        return custom;
    }
    // The default is filled by the controller's SetUp; with no controller the type stays null.
    const WorldSoundsController* sounds = KnockingSoundBody::LevelWorldSounds();
    return sounds != nullptr ? sounds->DefaultObjectType : nullptr;
}

}  // namespace

void ActiveObjectSound::Start() {
    soundBodyType = TypeOrDefault(customBodyType);
}

void PassiveObjectSound::Start() {
    soundBodyType = TypeOrDefault(customBodyType);
}

}  // namespace MainProject
