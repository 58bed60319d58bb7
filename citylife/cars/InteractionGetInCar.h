#pragma once

#include "citylife/cars/CarUnitWatch.h"
#include "frame/units/UnitIdProxy.h"
#include "frame/values/TokenOwner.h"
#include "platform/core/Ref.h"
#include "units/interactions/InteractionBase.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

class CarInteractionHelper;
class CarObject;
class ICar;

/// A unit gets into a car: it walks to the nearer door while that door opens, slides onto the seat, the
/// door closes behind it and the unit is hidden as the car's driver. A car without a door rig is entered
/// at once. Should the unit leave play on the way (death, back to its pool), its tweens stop, the car is
/// left as it was found and the entry completes without a driver.
class InteractionGetInCar : public InteractionBase {
public:
    /// The owner under which every car entry and exit votes a unit hidden.
    static const Shared::VoteToken& CarToken();

    /// The unit exists, has stats that allow cars, and the car lets it in.
    static bool IsValid(const UnitPart::UnitIdProxy& unit, ICar* car);
    static bool IsValid(UnitPart::IUnit* unit, ICar* car);

    /// Completing the entry: hidden under `CarToken`, in the car, the car's driver.
    static void SetUnitInCar(UnitPart::IUnit& unit, CarObject& car);

    InteractionGetInCar(UnitPart::UnitIdProxy unit, ICar* car);
    ~InteractionGetInCar() override;

    void Start() override;

    /// The drivable car entered; null before `Start` or when there was none.
    CarObject* Car() const { return car.Get(); }

private:
    void WalkToDoor(UnitPart::IUnit& unit, CarInteractionHelper& helper);
    void OnReachedDoor();
    void OnSeated();
    void Finish();
    /// The unit left play mid-way: stop its tweens, give the car back as it was found, complete.
    void OnUnitGone();
    UnitPart::IUnit* LiveUnit() const;

    UnitPart::UnitIdProxy unitProxy;
    Engine::Ref<ICar> defaultCar;  // the chosen car or parked placeholder
    Engine::Ref<CarObject> car;
    Engine::Ref<Engine::SceneObject> unitObject;  // kept to stop its tweens once the handle is empty
    bool rightDoor = false;
    CarUnitWatch unitWatch;
};

}  // namespace MainProject
