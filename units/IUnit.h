#pragma once

#include "frame/ids/IInGameObject.h"
#include "units/UnitIdProxy.h"

namespace MainProject {
class CarObject;
}

namespace MainProject::UnitPart {

/// A character of the world (and, for targeting, a resource node).
class IUnit : public virtual IInGameObject {
public:
    /// The car the unit sits in, or null.
    virtual CarObject* CurrentCar() const = 0;
    /// Enabled, alive, not dead and active: the unit takes part in play.
    virtual bool IsAvailable() const = 0;
    /// The unit's handle of its current pool life; null while it is in the pool.
    virtual UnitIdProxy CurrentUnitProxy() const = 0;
};

}  // namespace MainProject::UnitPart
