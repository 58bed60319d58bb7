/*
 * Registers the sound event asset type, including its channel, clip sets and lock rules.
 */
#include "frame/sound/receivers/SoundEventConfig.h"

#include "frame/sound/receivers/SoundChannelConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_REFLECTED(SoundEventConfig);

}  // namespace SoundPart
