#pragma once

#include <vector>

#include "units/stats/IgnoredKillsInfo.h"
#include "units/stats/UnitStatsBase.h"

namespace MainProject {
class IInGameObject;
class ObjectTag;
}  // namespace MainProject

namespace MainProject::UnitPart {

class IUnit;

/// The stats of a police unit: a kill it sees puts the killer on the wanted list, unless the kill is
/// one the police let pass, which then does not frighten the unit either.
class UnitStatsPolicemans : public UnitStatsBase {
public:
    void ReceiveWorldEvent(const WorldEventBase& event) override;

    template <class V>
    void VisitFields(V& visit) {
        UnitStatsBase::VisitFields(visit);
        visit("ignoredInfo", ignoredInfo);
        visit("ignoredKillersTags", ignoredKillersTags);
        visit("ignoredVictimsTags", ignoredVictimsTags);
    }

private:
    bool IsIgnored(const IInGameObject& killer, const IUnit& victim) const;

    std::vector<IgnoredKillsInfo> ignoredInfo;
    std::vector<const ObjectTag*> ignoredKillersTags;
    std::vector<const ObjectTag*> ignoredVictimsTags;
};

}  // namespace MainProject::UnitPart
