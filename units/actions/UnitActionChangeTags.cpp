/*
 * Edits the target's tags through the shared tag helper, in a fixed order that gives removal the
 * last word; an empty list makes no call.
 */
#include "units/actions/UnitActionChangeTags.h"

#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_REFLECTED(UnitActionChangeTags);

void UnitActionChangeTags::Apply(IUnit& target) const {
    if (!addTags.empty()) {
        ObjectTagExtensions::AddTags(&target, addTags);
    }
    if (!removeTags.empty()) {
        ObjectTagExtensions::RemoveTags(&target, removeTags);
    }
}

}  // namespace MainProject::UnitPart
