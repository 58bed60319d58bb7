/*
 * Switches a car's dust clouds, engine puff and drift sound as it drives. Each ProceedMovement
 * call sets the drift state straight from its arguments, while the puff is started there and put
 * out by Update. Both setters remember the last state, so calls at every step do not restart
 * particles or sound.
 */
#include "citylife/cars/CarDustController.h"

#include <cmath>

#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CarDustController);

void CarDustController::Start() {
    soundEventReceiver = GetComponentInParent<SoundPart::SoundEventReceiver>(true);
}

void CarDustController::ProceedMovement(bool moveForward, float anglesDifference, float moveSpeed,
                                        bool breaking) {
    // Reversing neither starts nor prolongs the puff; one already burning ends at its deadline.
    if (!moveForward) {
        SetDriftParticles(breaking);
        return;
    }
    SetDriftParticles(std::fabs(anglesDifference) > angleToDrift);
    if (std::fabs(moveSpeed) < speedToEngine) {
        SetEngineParticles(true);
        // A car last seen slow at 10.0 s keeps its puff until 10.5 s.
        puffEndTime = Engine::Time::GameTime() + PUFF_TIME;
        puffRunning = true;
    }
}

void CarDustController::Update() {
    if (puffRunning && Engine::Time::GameTime() >= puffEndTime) {
        puffRunning = false;
        SetEngineParticles(false);
    }
}

void CarDustController::SetDriftParticles(bool state) {
    if (driftParticlesState == state) {
        return;
    }
    driftParticlesState = state;
    // The receiver is optional: without one the clouds still switch, silently.
    if (SoundPart::SoundEventReceiver* receiver = soundEventReceiver.Get()) {
        if (state) {
            receiver->Play(driftSound);
        } else {
            receiver->Stop(driftSound);
        }
    }
    for (const Engine::Ref<Engine::ParticleSystem>& particles : driftParticles) {
        if (Engine::ParticleSystem* system = particles.Get()) {
            if (state) {
                system->Play(true);
            } else {
                system->Stop(true);
            }
        }
    }
}

void CarDustController::SetEngineParticles(bool state) {
    Engine::ParticleSystem* puff = startParticle.Get();
    // The flag stays untouched when there is no puff, so it changes only together with a real
    // particle system.
    if (puff == nullptr || engineParticlesState == state) {
        return;
    }
    engineParticlesState = state;
    if (state) {
        puff->Play(true);
    } else {
        puff->Stop(true);
    }
}

}  // namespace MainProject
