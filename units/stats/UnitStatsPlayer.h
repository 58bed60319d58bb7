#pragma once

#include <vector>

#include "units/stats/UnitStatsBase.h"

namespace MainProject {
class ObjectTag;
}

namespace MainProject::UnitPart {

/// The stats of the player's unit; its presence is what makes a unit the player's. A kill the player
/// sees puts the killer on the wanted list, the player's own kills included.
class UnitStatsPlayer : public UnitStatsBase {
public:
    /// Killers holding one of `ignoredKillersTags` are neither made wanted nor frighten the player.
    void ReceiveWorldEvent(const WorldEventBase& event) override;

    template <class V>
    void VisitFields(V& visit) {
        UnitStatsBase::VisitFields(visit);
        visit("ignoredKillersTags", ignoredKillersTags);
    }

private:
    std::vector<const ObjectTag*> ignoredKillersTags;
};

}  // namespace MainProject::UnitPart
