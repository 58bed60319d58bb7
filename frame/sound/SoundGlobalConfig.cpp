/*
 * Registers the global sound settings, which point to music and mixer assets.
 */
#include "frame/sound/SoundGlobalConfig.h"

#include "frame/sound/music/MusicConfig.h"
#include "platform/audio/AudioMixer.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_REFLECTED(SoundGlobalConfig);

}  // namespace SoundPart
