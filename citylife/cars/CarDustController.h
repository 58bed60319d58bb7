#pragma once

#include <vector>

#include "citylife/cars/ICarDustController.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace SoundPart {
class SoundEventReceiver;
}  // namespace SoundPart

namespace MainProject {

/// A car's dust: the drift clouds and their sound while it slides or brakes, and the engine puff while it
/// pulls away slowly. Fed by the drive model at every driven physics step.
class CarDustController : public Engine::Component, public ICarDustController {
public:
    /// Game seconds the puff burns after the car was last seen below `speedToEngine`.
    static constexpr float PUFF_TIME = 0.5f;

    float angleToDrift = 45.0f;  ///< steering difference, degrees, above which a forward drive drifts
    float speedToEngine = 4.0f;  ///< metres per second below which a forward drive puffs
    Engine::Ref<Engine::ParticleSystem> startParticle;  ///< the engine puff; may be empty
    std::vector<Engine::Ref<Engine::ParticleSystem>> driftParticles;

    /// Forward: drifts while the steering difference passes `angleToDrift`, and puffs below
    /// `speedToEngine`. Backward: drifts while `breaking`.
    void ProceedMovement(bool moveForward, float anglesDifference, float moveSpeed, bool breaking) override;
    /// Not driven: the drift clouds follow the brakes.
    void SetDriftState(bool drifting) override { SetDriftParticles(drifting); }
    /// Plays or stops the drift clouds and their sound; nothing when unchanged.
    void SetDriftParticles(bool state);
    /// Plays or stops the puff; nothing without one or when unchanged.
    void SetEngineParticles(bool state);

    bool DriftParticlesState() const { return driftParticlesState; }
    bool EngineParticlesState() const { return engineParticlesState; }

    void Start() override;
    /// Puts the puff out once its time has passed.
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("angleToDrift", angleToDrift);
        visit("speedToEngine", speedToEngine);
        visit("startParticle", startParticle);
        visit("driftParticles", driftParticles);
        visit("driftSound", driftSound);
    }

private:
    const SoundPart::SoundEventConfig* driftSound = nullptr;
    bool engineParticlesState = false;
    bool driftParticlesState = false;
    Engine::Ref<SoundPart::SoundEventReceiver>
        soundEventReceiver;  // on this object or a parent; may be empty
    // The puff is one deadline pushed on at every slow step rather than a wait restarted every step.
    float puffEndTime = 0.0f;
    bool puffRunning = false;
};

}  // namespace MainProject
