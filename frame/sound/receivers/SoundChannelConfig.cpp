/*
 * Registers the receivers' channel asset type with the type registry.
 */
#include "frame/sound/receivers/SoundChannelConfig.h"

#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_REFLECTED(SoundChannelConfig);

}  // namespace SoundPart
