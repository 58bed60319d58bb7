/*
 * Runs one car's engine loop on an audio source of its own, while the one-shot ignition and gas
 * sounds go through the shared receiver. UpdateEngine is called repeatedly while the car is
 * driven: it reads input and speed, picks a clip and remembers whether gas was given. That memory
 * and the source's current clip are what keep sounds from restarting on each call.
 */
#include "citylife/cars/EngineSoundController.h"

#include <algorithm>

#include "citylife/cars/EngineSoundConfig.h"
#include "citylife/cars/ICarInputProvider.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "frame/sound/receivers/SoundEventReceiverExtensions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

EngineSoundController::EngineSoundController(const EngineSoundConfig& config,
                                             SoundPart::SoundEventReceiver& receiver,
                                             ICarInputProvider* inputProvider, ICarMoveSpeed* carMoveSpeed)
    : config(config), receiver(&receiver), inputProvider(inputProvider), carMoveSpeed(carMoveSpeed) {
    // The engine gets a source of its own so its loop never cuts the receiver's other sounds.
    const Engine::AudioSource* reference = receiver.GetAudioSourceFor(nullptr);
    // With no source to copy settings from, a fresh one is added to the receiver's object.
    engineAudioSource = reference != nullptr
                            ? &SoundPart::SoundEventReceiverExtensions::CloneAudioSource(*reference)
                            : &SoundPart::SoundEventReceiverExtensions::AddAudioSource(
                                  receiver.GetObject(), static_cast<const Engine::AudioSource*>(nullptr));
}

void EngineSoundController::PlayStart() {
    if (SoundPart::SoundEventReceiver* own = receiver.Get()) {
        own->Play(config.StartSound);
    }
}

void EngineSoundController::Stop() {
    if (Engine::AudioSource* source = engineAudioSource.Get()) {
        source->Stop();
    }
}

void EngineSoundController::UpdateEngine() {
    Engine::AudioSource* source = engineAudioSource.Get();
    const ICarInputProvider* input = inputProvider.Get();
    if (source == nullptr || input == nullptr) {
        return;
    }
    const bool gas = input->TransmissionState() != TransmissionState::Neutral && input->MotorValue() != 0.0f;
    const ICarMoveSpeed* speed = carMoveSpeed.Get();
    const float s = speed != nullptr ? speed->MoveSpeed() : 0.0f;
    if (gas) {
        // hasGas still holds the previous call's answer, so this sound plays on the step from no
        // gas to gas and not on every frame.
        if (!hasGas) {
            if (SoundPart::SoundEventReceiver* own = receiver.Get()) {
                own->Play(config.Accel);
            }
        }
        // The loop starts only when the clip changes, while pitch and volume below are set on each
        // call so they follow the speed.
        if (source->Clip() != config.OnLoadClip) {
            source->SetClip(config.OnLoadClip);
            source->Loop = true;
            source->Play();
        }
        // With FullLoadSpeed 10, a speed of 4 gives 0.4, and the default curves then yield pitch
        // 0.796 and volume 0.7; a speed of 25 is clamped to 1. A FullLoadSpeed of 0 or less counts
        // as full load instead of being divided by.
        const float load =
            config.FullLoadSpeed > 0.0f ? std::clamp(s / config.FullLoadSpeed, 0.0f, 1.0f) : 1.0f;
        source->Pitch = config.SpeedFactorToPitch.Evaluate(load);
        source->Volume = config.SpeedFactorToVolumeCurve.Evaluate(load);
    } else {
        // A speed of exactly 0.1 already counts as rolling. Without an off-load clip the idle loop
        // is used at any speed.
        const bool rolling = s >= ROLLING_SPEED && config.OffLoadClip != nullptr;
        const Engine::AudioClip* wanted = rolling ? config.OffLoadClip : config.IdleClip;
        // Only a change of loop restarts it: after a silent stop the same loop is not started again.
        if (source->Clip() != wanted) {
            source->SetClip(wanted);
            // Volume and pitch are set anew because the on-load loop leaves its last curve values
            // on the source.
            source->Volume = rolling ? config.OffLoadVolume : config.IdleVolume;
            source->Loop = true;
            source->Pitch = 1.0f;
            source->Play();
        }
    }
    hasGas = gas;
}

}  // namespace MainProject
