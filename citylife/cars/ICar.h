#pragma once

#include "frame/ids/IInGameObject.h"

namespace MainProject {

class BrainConfig;
class CarObject;
namespace UnitPart {
class IUnit;
}

/// A drivable car of the world, or a parked placeholder that hands one out when used. The members
/// answer as a car nobody can use (no entry, no driver, no car behind it, no brain) until a kind
/// overrides them, so a kind overrides only what it does.
class ICar : public virtual IInGameObject {
public:
    /// Whether units may get in.
    virtual bool AllowGetIn() const { return false; }
    virtual void SetAllowGetIn(bool) {}
    /// The unit in the driver's seat; null when none.
    virtual UnitPart::IUnit* Driver() const { return nullptr; }
    /// The drivable car behind this one: itself for a real car, a new pooled car for a placeholder.
    virtual CarObject* GetActiveCar() { return nullptr; }
    /// Gives the car a utility-AI brain; null takes it away.
    virtual void SetBrain(const BrainConfig*) {}
};

}  // namespace MainProject
