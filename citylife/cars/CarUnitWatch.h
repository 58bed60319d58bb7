#pragma once

#include <functional>

#include "frame/units/UnitIdProxy.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

class CarObject;

/// Watches a unit while it climbs into or out of a car. Tweens outlive the unit's pool life, so once its
/// handle empties (death, back to its pool) the climb must be called off, or it would drag a reused unit.
class CarUnitWatch {
public:
    /// Which way the unit was climbing, for what is undone when it leaves play.
    enum class Climb { In, Out };

    CarUnitWatch() = default;
    CarUnitWatch(const CarUnitWatch&) = delete;
    CarUnitWatch& operator=(const CarUnitWatch&) = delete;
    ~CarUnitWatch();

    /// `onGone` runs when the unit dies or its handle empties, until `Stop`.
    void Start(const UnitPart::UnitIdProxy& unit, std::function<void()> onGone);
    void Stop();

    /// Undoes the climb of a unit that left play: its tweens stop, its facing is let go and its body is
    /// simulated again; the car is given back whole (drivable and at rest after getting out).
    static void CallOff(Climb climb, Engine::SceneObject* unitObject, CarObject* car);

private:
    UnitPart::UnitIdProxy unit;  // a copy shares the handle's relays
    bool watching = false;
};

}  // namespace MainProject
