#pragma once

#include "frame/ids/IInGameObject.h"

namespace MainProject {

class BrainConfig;
class CarObject;
namespace UnitPart {
class IUnit;
}

/// A drivable car of the world, or a parked placeholder that hands one out when used.
class ICar : public virtual IInGameObject {
public:
    /// Whether units may get in.
    virtual bool AllowGetIn() const = 0;
    virtual void SetAllowGetIn(bool allow) = 0;
    /// The unit in the driver's seat; null when none.
    virtual UnitPart::IUnit* Driver() const = 0;
    /// The drivable car behind this one: itself for a real car, a new pooled car for a placeholder.
    virtual CarObject* GetActiveCar() = 0;
    /// Gives the car a utility-AI brain; null takes it away.
    virtual void SetBrain(const BrainConfig* brain) = 0;
};

}  // namespace MainProject
