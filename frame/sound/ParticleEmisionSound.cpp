/*
 * Polls the particle system's emission switch in `LateUpdate` and turns each change into one Play
 * or Stop on the receiver. `isEmittingSoundPlaying` holds the last state acted on, so a steady
 * switch sends nothing.
 */
#include "frame/sound/ParticleEmisionSound.h"

#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(ParticleEmisionSound);

void ParticleEmisionSound::Awake() {
    particle = GetComponent<Engine::ParticleSystem>();
}

void ParticleEmisionSound::LateUpdate() {
    const Engine::ParticleSystem* system = particle.Get();
    if (system == nullptr) {
        return;
    }
    if (system->EmissionEnabled && !isEmittingSoundPlaying) {
        // Set even when there is no receiver, so a missed start is not tried again until emission
        // has gone off and on.
        isEmittingSoundPlaying = true;
        if (SoundEventReceiver* receiver = soundEventReceiver.Get()) {
            receiver->Play(emittingSound);
        }
    } else if (!system->EmissionEnabled && isEmittingSoundPlaying) {
        StopSound();
    }
}

// Clearing the flag here lets a later `LateUpdate` start the sound again if emission is still on.
void ParticleEmisionSound::OnDisable() {
    if (isEmittingSoundPlaying) {
        StopSound();
    }
}

void ParticleEmisionSound::StopSound() {
    isEmittingSoundPlaying = false;
    if (SoundEventReceiver* receiver = soundEventReceiver.Get()) {
        receiver->Stop(emittingSound);
    }
}

}  // namespace SoundPart
