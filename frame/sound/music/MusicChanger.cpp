#include "frame/sound/music/MusicChanger.h"

#include "frame/sound/music/MusicConfig.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(MusicChanger);

void MusicChanger::OnApplicationQuit() {
    quitting = true;
}

}  // namespace SoundPart
