#pragma once

namespace MainProject::UnitPart {

/// A unit's stats (fear, pleasure, killers, revenge targets); the kind of stats marks the unit's kind.
class IUnitStats {
public:
    virtual ~IUnitStats() = default;
};

}  // namespace MainProject::UnitPart
