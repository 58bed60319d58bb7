/*
 * Registers the silent receiver together with its Play and Stop, the same two methods that
 * `SoundEventReceiver` registers with a sound event asset.
 */
#include "frame/sound/receivers/FakeSoundEventReceiver.h"

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(FakeSoundEventReceiver);
TOWNHOLD_METHOD_WITH_ASSET(FakeSoundEventReceiver, Play, SoundEventConfig);
TOWNHOLD_METHOD_WITH_ASSET(FakeSoundEventReceiver, Stop, SoundEventConfig);

}  // namespace SoundPart
