#pragma once

#include <deque>
#include <unordered_set>

#include "frame/ids/IResetInObjectsPool.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "units/stats/FearCustomData.h"
#include "units/stats/PleasureCustomData.h"

namespace MainProject::UnitPart {

/// A unit's stats (fear, pleasure, killers, revenge targets); the kind of stats marks the unit's kind.
/// Both moods stay within [0, the largest float]: every write clamps.
class IUnitStats : public virtual IResetInObjectsPool {
public:
    virtual float CurrentFear() const = 0;
    virtual void SetCurrentFear(float value) = 0;
    /// The last killers the unit saw, oldest first; one killer may stand several times.
    virtual const std::deque<InGameObjectIdProxy>& KillersMemory() const = 0;
    /// Whoever hurt the unit while it was enabled and has not died since; never null for a real kind.
    virtual const std::unordered_set<InGameObjectIdProxy>* RevengeTargets() const = 0;
    virtual float CurrentPleasure() const = 0;
    virtual void SetCurrentPleasure(float value) = 0;
    virtual bool CanGetInTheCars() const = 0;
    virtual void SetCanGetInTheCars(bool value) = 0;
    /// Nothing unless the record asks for it.
    virtual void InitializeCustomPleasure(const PleasureCustomData& data) = 0;
    /// Nothing unless the record asks for it.
    virtual void InitializeCustomFear(const FearCustomData& data) = 0;
};

}  // namespace MainProject::UnitPart
