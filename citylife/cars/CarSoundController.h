#pragma once

#include <memory>

#include "citylife/cars/BaseCarSoundController.h"
#include "citylife/cars/EngineSoundConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/Ref.h"

namespace SoundPart {
class SoundEventReceiver;
}  // namespace SoundPart

namespace MainProject {

class CarObject;
class EngineSoundController;

/// A car's own sounds: the door at every driver change, the ignition, the engine loop while driven and
/// the siren of a police car.
class CarSoundController : public BaseCarSoundController {
public:
    const SoundPart::SoundEventConfig* enterSound = nullptr;  ///< at every driver change; may be empty
    const SoundPart::SoundEventConfig* flashingLightSound =
        nullptr;                                           ///< the siren while driven; may be empty
    const EngineSoundConfig* engineSoundConfig = nullptr;  ///< may be empty: no engine sound

    CarSoundController();
    ~CarSoundController() override;

    void Awake() override;
    void Start() override;
    /// The engine loop follows gas and speed, after the frame's driving.
    void LateUpdate() override;
    void OnDestroy() override;

    EngineSoundController* EngineSound() const { return engineSoundController.get(); }
    SoundPart::SoundEventReceiver* Receiver() const { return receiver.Get(); }

    template <class V>
    void VisitFields(V& visit) {
        BaseCarSoundController::VisitFields(visit);
        visit("receiver", receiver);
        visit("enterSound", enterSound);
        visit("flashingLightSound", flashingLightSound);
        visit("engineSoundConfig", engineSoundConfig);
    }

private:
    void OnDriverChanged();

    Engine::Ref<SoundPart::SoundEventReceiver> receiver;  // empty: one is added on waking
    Engine::Ref<CarObject> car;
    std::unique_ptr<EngineSoundController> engineSoundController;
};

}  // namespace MainProject
