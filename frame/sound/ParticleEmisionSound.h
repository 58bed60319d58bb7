#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace SoundPart {

class SoundEventConfig;
class SoundEventReceiver;

/// Keeps a sound going while the particle system on its object has its emission switched on.
class ParticleEmisionSound : public Engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("soundEventReceiver", soundEventReceiver);
        visit("emittingSound", emittingSound);
    }

private:
    void StopSound();

    Engine::Ref<SoundEventReceiver> soundEventReceiver;
    const SoundEventConfig* emittingSound = nullptr;
    bool isEmittingSoundPlaying = false;
    Engine::Ref<Engine::ParticleSystem> particle;
};

}  // namespace SoundPart
