/*
 * Forwards Play and Stop to a target receiver and keeps no sound state of its own. The target is
 * looked up once, in Start, and only if none was set before.
 */
#include "frame/sound/receivers/TransitSoundEventReceiver.h"

#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(TransitSoundEventReceiver);
TOWNHOLD_METHOD_WITH_ASSET(TransitSoundEventReceiver, Play, SoundEventConfig);
TOWNHOLD_METHOD_WITH_ASSET(TransitSoundEventReceiver, Stop, SoundEventConfig);

void TransitSoundEventReceiver::Start() {
    if (!targetReceiver) {
        targetReceiver = GetComponentInParent<SoundEventReceiver>();
    }
}

void TransitSoundEventReceiver::Play(const SoundEventConfig* soundEvent) {
    // Calls that arrive before Start with no target set are dropped, not stored for later.
    if (SoundEventReceiver* target = targetReceiver.Get()) {
        target->Play(soundEvent);
    }
}

void TransitSoundEventReceiver::Stop(const SoundEventConfig* soundEvent) {
    if (SoundEventReceiver* target = targetReceiver.Get()) {
        target->Stop(soundEvent);
    }
}

}  // namespace SoundPart
