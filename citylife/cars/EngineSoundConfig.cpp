/*
 * Builds a car's engine sound by joining this config with the car's input and speed sources.
 */
#include "citylife/cars/EngineSoundConfig.h"

#include "citylife/cars/CarObject.h"
#include "citylife/cars/EngineSoundController.h"
#include "citylife/cars/ICarInputProvider.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(EngineSoundConfig);

std::unique_ptr<EngineSoundController> EngineSoundConfig::GetOne(SoundPart::SoundEventReceiver& receiver,
                                                                 CarObject& car) const {
    // The controller keeps a reference to this config, so the config must outlive it. Without an
    // input provider its UpdateEngine does nothing.
    return std::make_unique<EngineSoundController>(*this, receiver, car.GetComponent<ICarInputProvider>(),
                                                   car.CarMoveSpeed());
}

}  // namespace MainProject
