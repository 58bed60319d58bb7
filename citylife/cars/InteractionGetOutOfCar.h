#pragma once

#include "citylife/cars/CarUnitWatch.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/interactions/InteractionBase.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

class CarObject;

/// A unit gets out of its car: always by the left door, sliding from the seat to a point on the
/// navigation mesh beside it in half a second, then it is free and visible again. A car without a door
/// rig is left at once. Should the unit leave play on the way, its tweens stop, the car is made drivable
/// again and the exit completes.
class InteractionGetOutOfCar : public InteractionBase {
public:
    /// Game seconds of the slide from the seat to the exit point.
    static constexpr float SLIDE_OUT_TIME = 0.5f;
    /// How far from the exit point a navigable point is looked for, metres.
    static constexpr float NAV_MESH_SEARCH_RADIUS = 10.0f;

    /// The unit exists, sits in a car and the car lets it out.
    static bool IsValid(const UnitPart::UnitIdProxy& unit);
    static bool IsValid(UnitPart::IUnit* unit);

    explicit InteractionGetOutOfCar(UnitPart::UnitIdProxy unit);
    ~InteractionGetOutOfCar() override;

    void Start() override;

    /// Where the unit ends up; set by `Start`.
    Engine::Vector3 ExitPoint() const { return exitPoint; }

private:
    void OnSlidOut();
    void Finish();
    void OnUnitGone();

    UnitPart::UnitIdProxy unitProxy;
    Engine::Ref<CarObject> car;
    Engine::Ref<Engine::SceneObject> unitObject;
    Engine::Vector3 exitPoint;
    CarUnitWatch unitWatch;
};

}  // namespace MainProject
