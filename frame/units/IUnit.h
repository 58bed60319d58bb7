#pragma once

#include <memory>

#include "frame/ids/IBrainTarget.h"
#include "frame/ids/IInGameObject.h"
#include "frame/units/UnitEvents.h"
#include "frame/units/UnitIdProxy.h"
#include "frame/values/TokenBool.h"

namespace MainProject {
class CarObject;
}

namespace MainProject::UnitPart {

class IUnitAnimatorController;
class IUnitMoveController;
class IUnitStats;
class UnitTypeConfig;

/// A character of the world (and, for targeting, a resource node).
///
/// Kinds that have no use for a member keep its answer here: no stats, controllers or type, no car
/// change, a never-voted disabled switch, events nobody raises and a `Kill` that does nothing.
class IUnit : public virtual IInGameObject, public virtual IBrainTarget {
public:
    IUnit();
    ~IUnit() override;
    IUnit(const IUnit&) = delete;
    IUnit& operator=(const IUnit&) = delete;

    /// The unit's scene object carries the player's stats.
    virtual bool IsPlayer() const { return false; }
    virtual IUnitStats* Stats() const { return nullptr; }
    virtual IUnitAnimatorController* UnitAnimatorController() const { return nullptr; }
    virtual IUnitMoveController* UnitMoveController() const { return nullptr; }
    virtual const UnitTypeConfig* UnitType() const { return nullptr; }
    /// The car the unit sits in, or null.
    virtual CarObject* CurrentCar() const = 0;
    virtual void SetCurrentCar(CarObject*) {}
    /// Enabled, alive, not dead and active: the unit takes part in play.
    virtual bool IsAvailable() const = 0;
    /// The unit's handle of its current pool life; null while it is in the pool.
    virtual UnitIdProxy CurrentUnitProxy() const = 0;
    /// Owners vote to hide the unit (OR of the votes, false without any).
    virtual Shared::TokenBool& IsDisabled();

    virtual UnitDeadEvent& OnDead();
    virtual UnitChangeCarEvent& OnChangeCar();
    virtual UnitChangeFlagEvent& OnChangeIsAvailable();

    /// Ends the unit's life as a death caused by `killer` (may be null).
    virtual void Kill(const InGameObjectIdProxy&) {}

private:
    struct DefaultState;
    DefaultState& Defaults();

    std::unique_ptr<DefaultState> defaults;  // made on first use of a default above
};

}  // namespace MainProject::UnitPart
