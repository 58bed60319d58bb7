/*
 * Registers the channel asset type with the type registry.
 */
#include "frame/sound/SoundChannelConfig.h"

#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_REFLECTED(SoundChannelConfig);

}  // namespace SoundPart
