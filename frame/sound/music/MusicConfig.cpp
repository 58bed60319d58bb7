/*
 * Registers the music asset type with the type registry.
 */
#include "frame/sound/music/MusicConfig.h"

#include "platform/audio/AudioClip.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_REFLECTED(MusicConfig);

}  // namespace SoundPart
