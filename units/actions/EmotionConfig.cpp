/*
 * Registers the emotion asset and includes the sound and texture types its header only declares.
 */
#include "units/actions/EmotionConfig.h"

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace MainProject::UnitPart {

TOWNHOLD_REFLECTED(EmotionConfig);

}  // namespace MainProject::UnitPart
