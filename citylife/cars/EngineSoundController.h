#pragma once

#include "platform/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace SoundPart {
class SoundEventReceiver;
}

namespace MainProject {

class EngineSoundConfig;
class ICarInputProvider;
class ICarMoveSpeed;

/// The running engine sound of one car: picks the loop for gas and speed every frame it is driven.
class EngineSoundController {
public:
    /// Stops on-load below this speed fall back to the idle loop, metres per second.
    static constexpr float ROLLING_SPEED = 0.1f;

    EngineSoundController(const EngineSoundConfig& config, SoundPart::SoundEventReceiver& receiver,
                          ICarInputProvider* inputProvider, ICarMoveSpeed* carMoveSpeed);

    /// The ignition.
    void PlayStart();
    /// Silences the loop (the driver got out).
    void Stop();
    /// Chooses and shapes the loop for this frame.
    void UpdateEngine();

    Engine::AudioSource* EngineAudioSource() const { return engineAudioSource.Get(); }

private:
    const EngineSoundConfig& config;
    Engine::Ref<SoundPart::SoundEventReceiver> receiver;
    Engine::Ref<Engine::AudioSource> engineAudioSource;
    bool hasGas = false;
    Engine::Ref<ICarInputProvider> inputProvider;
    Engine::Ref<ICarMoveSpeed> carMoveSpeed;
};

}  // namespace MainProject
