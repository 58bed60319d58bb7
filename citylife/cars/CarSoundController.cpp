/*
 * Plays a car's sounds in step with its driver. Awake secures a receiver, and Start binds the car
 * and builds the engine sound from both, so the receiver has to exist by then. After that, driver
 * changes start and stop the sounds, while LateUpdate shapes the engine loop.
 */
#include "citylife/cars/CarSoundController.h"

#include "citylife/cars/CarObject.h"
#include "citylife/cars/EngineSoundConfig.h"
#include "citylife/cars/EngineSoundController.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CarSoundController);

// Constructor and destructor are defined here because the header only forward-declares
// EngineSoundController, and unique_ptr needs the complete type to delete it.
CarSoundController::CarSoundController() = default;
CarSoundController::~CarSoundController() = default;

void CarSoundController::Awake() {
    if (receiver.Get() == nullptr) {
        receiver = &GetObject().GetOrAddComponent<SoundPart::SoundEventReceiver>();
    }
}

void CarSoundController::Start() {
    CarObject* own = GetComponent<CarObject>();
    car = own;
    if (own == nullptr) {
        return;
    }
    own->OnDriverChanged.Subscribe(this, &CarSoundController::OnDriverChanged);
    SoundPart::SoundEventReceiver* sounds = receiver.Get();
    if (engineSoundConfig != nullptr && sounds != nullptr) {
        engineSoundController = engineSoundConfig->GetOne(*sounds, *own);
    }
}

void CarSoundController::OnDestroy() {
    if (CarObject* own = car.Get()) {
        own->OnDriverChanged.UnsubscribeAll(this);
    }
}

void CarSoundController::LateUpdate() {
    const CarObject* own = car.Get();
    // Without a driver the loop is left alone, so the silence set by Stop is not undone by the
    // next frame.
    if (engineSoundController != nullptr && own != nullptr && own->Driver() != nullptr) {
        engineSoundController->UpdateEngine();
    }
}

void CarSoundController::OnDriverChanged() {
    SoundPart::SoundEventReceiver* sounds = receiver.Get();
    const CarObject* own = car.Get();
    if (sounds == nullptr || own == nullptr) {
        return;
    }
    // The event passes no driver, so the car's present one decides between starting and stopping.
    const bool driven = own->Driver() != nullptr;
    sounds->Play(enterSound);
    if (engineSoundController != nullptr) {
        if (driven) {
            engineSoundController->PlayStart();
        } else {
            engineSoundController->Stop();
        }
    }
    if (flashingLightSound != nullptr) {
        if (driven) {
            sounds->Play(flashingLightSound);
        } else {
            sounds->Stop(flashingLightSound);
        }
    }
}

}  // namespace MainProject
