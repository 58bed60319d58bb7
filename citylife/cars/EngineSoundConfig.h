#pragma once

#include <memory>

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/data/Reflected.h"
#include "platform/tween/AnimationCurve.h"

namespace SoundPart {
class SoundEventReceiver;
}  // namespace SoundPart

namespace MainProject {

class CarObject;
class EngineSoundController;

/// How a car's engine sounds: the ignition, the gas blip, and the idle, on-load and off-load loops with
/// the speed curves of the on-load loop.
class EngineSoundConfig : public Engine::Asset {
public:
    const SoundPart::SoundEventConfig* StartSound = nullptr;  ///< the ignition
    const SoundPart::SoundEventConfig* Accel = nullptr;       ///< once when gas is given
    float IdleVolume = 1.0f;                                  ///< linear, 0..1
    const Engine::AudioClip* IdleClip = nullptr;              ///< no gas, (nearly) still
    float FullLoadSpeed = 10.0f;  ///< metres per second at which the curves reach their end, > 0
    /// Volume and pitch of the on-load loop over speed / `FullLoadSpeed` (0..1).
    Engine::AnimationCurve SpeedFactorToVolumeCurve = Engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    Engine::AnimationCurve SpeedFactorToPitch = Engine::AnimationCurve::Linear(0.0f, 0.66f, 1.0f, 1.0f);
    const Engine::AudioClip* OnLoadClip = nullptr;   ///< with gas
    float OffLoadVolume = 1.0f;                      ///< linear, 0..1
    const Engine::AudioClip* OffLoadClip = nullptr;  ///< no gas while rolling; may be empty

    /// A new engine sound for the car, playing on a source of its own beside the receiver's.
    std::unique_ptr<EngineSoundController> GetOne(SoundPart::SoundEventReceiver& receiver,
                                                  CarObject& car) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("StartSound", StartSound);
        visit("Accel", Accel);
        visit("IdleVolume", IdleVolume);
        visit("IdleClip", IdleClip);
        visit("FullLoadSpeed", FullLoadSpeed);
        visit("SpeedFactorToVolumeCurve", SpeedFactorToVolumeCurve);
        visit("SpeedFactorToPitch", SpeedFactorToPitch);
        visit("OnLoadClip", OnLoadClip);
        visit("OffLoadVolume", OffLoadVolume);
        visit("OffLoadClip", OffLoadClip);
    }
};

}  // namespace MainProject
