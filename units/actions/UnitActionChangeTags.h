#pragma once

#include <vector>

#include "units/actions/UnitAction.h"

namespace MainProject {
class ObjectTag;
}

namespace MainProject::UnitPart {

/// Adds tags to the unit and then removes others, in the level's tag registry; a tag in both lists
/// ends up removed.
class UnitActionChangeTags : public UnitAction {
public:
    void Apply(IUnit& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        UnitAction::VisitFields(visit);
        visit("addTags", addTags);
        visit("removeTags", removeTags);
    }

private:
    std::vector<const ObjectTag*> addTags;
    std::vector<const ObjectTag*> removeTags;
};

}  // namespace MainProject::UnitPart
