#pragma once

#include "platform/core/Component.h"

namespace SoundPart {

class SoundEventConfig;

/// Takes sound calls and plays nothing, for objects that must accept them silently.
class FakeSoundEventReceiver : public Engine::Component {
public:
    void Play(const SoundEventConfig*) {}
    void Stop(const SoundEventConfig*) {}

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace SoundPart
