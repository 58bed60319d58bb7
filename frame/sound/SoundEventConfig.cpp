/*
 * Registers the sound event asset type with the type registry.
 */
#include "frame/sound/SoundEventConfig.h"

#include "frame/sound/SoundChannelConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_REFLECTED(SoundEventConfig);

}  // namespace SoundPart
