#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace SoundPart {

class SoundEventConfig;
class SoundEventReceiver;

/// Hands sound calls from animation events and interface bindings on to a receiver: the one set on
/// it, else the nearest one on its own object or a parent, found when it starts.
class TransitSoundEventReceiver : public Engine::Component {
public:
    /// Plays the event on the target without a volume scale; nothing without a target.
    void Play(const SoundEventConfig* soundEvent);
    void Stop(const SoundEventConfig* soundEvent);

    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("targetReceiver", targetReceiver);
    }

private:
    Engine::Ref<SoundEventReceiver> targetReceiver;
};

}  // namespace SoundPart
