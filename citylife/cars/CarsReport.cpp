/*
 * Describes the cars of the loaded scenes as JSON for the run report. A launch hook registers the
 * section function, and that function turns each car it finds into one object. Missing parts are
 * written as null so that the keys stay the same for every car, except for speed, which falls back
 * to 0.
 */
#include "citylife/cars/CarsReport.h"

#include "citylife/ai/AiAction.h"
#include "citylife/ai/AiReport.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/ICarInputProvider.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "frame/units/IUnit.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddCarsReport() {
    // Only the function's address is handed over here; no car is looked up at this point.
    Engine::RunReport::SetSection("cars", &CarsReportSection);
}

const char* GearName(TransmissionState gear) {
    switch (gear) {
        case TransmissionState::Neutral:
            return "Neutral";
        case TransmissionState::Drive:
            return "Drive";
        case TransmissionState::Reverse:
            return "Reverse";
    }
    // Reached only by a value outside the three enumerators, for example 3 cast to the enum.
    return "Unknown";
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddCarsReport);

Engine::Json CarsReportSection() {
    Engine::Json cars = Engine::Json::array();
    for (const CarObject* car : Engine::Find::ObjectsOfType<CarObject>(false)) {
        const Engine::Vector3 position = car->transform().Position();
        Engine::Json entry = Engine::Json::object();
        entry["name"] = car->GetObject().Name();
        entry["position"] = Engine::Json::array({position.x, position.y, position.z});
        const ICarMoveSpeed* speed = car->GetObject().GetComponent<ICarMoveSpeed>();
        // A 0 can therefore mean a car at rest or one without a speed component.
        entry["speed"] = speed != nullptr ? speed->MoveSpeed() : 0.0f;
        const ICarInputProvider* input = car->GetObject().GetComponent<ICarInputProvider>();
        // Both branches are made Json so the conditional has one type: a car in Drive gives
        // "Drive", one without an input provider gives null.
        entry["gear"] =
            input != nullptr ? Engine::Json(GearName(input->TransmissionState())) : Engine::Json();
        const UnitPart::IUnit* driver = car->Driver();
        entry["driver"] = driver != nullptr ? Engine::Json(driver->sceneObject().Name()) : Engine::Json();
        const BrainConfig* brain = car->CurrentBrain();
        entry["brain"] = brain != nullptr ? Engine::Json(brain->Name()) : Engine::Json();
        const AiAction* action = RunningAiAction(*car);
        entry["action"] = action != nullptr ? Engine::Json(action->name()) : Engine::Json();
        cars.push_back(std::move(entry));
    }
    return cars;
}

}  // namespace MainProject
