/*
 * Registers the component and keeps a flag that the application is quitting.
 */
#include "frame/sound/MusicChanger.h"

#include "frame/sound/MusicConfig.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(MusicChanger);

void MusicChanger::OnApplicationQuit() {
    quitting = true;
}

}  // namespace SoundPart
