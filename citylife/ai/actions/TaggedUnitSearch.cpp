/*
 * Keeps the closest tagged unit, its active object and the time the next search is due.
 */
#include "citylife/ai/actions/TaggedUnitSearch.h"

#include "frame/helpers/DistanceExtensions.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "units/UnitExtensions.h"

namespace MainProject {

void TaggedUnitSearch::Clear() {
    // The due time is kept, so a caller wanting a result right after clearing calls Search, not
    // SearchWhenDue.
    unit = {};
    transform = nullptr;
}

void TaggedUnitSearch::Search(Engine::Vector3 from, const std::vector<const ObjectTag*>& tags, float delay) {
    unit = Helpers::DistanceExtensions::GetClosestUnit(from, tags);
    if (const UnitPart::IUnit* found = unit.Value()) {
        transform = &UnitPart::UnitExtensions::GetActiveTransform(*found).GetObject();
        // Moved only by a find: after a failed search that was due, SearchWhenDue searches again
        // at its next call.
        nextSearchTime = Engine::Time::GameTime() + delay;
    }
}

void TaggedUnitSearch::SearchWhenDue(Engine::Vector3 from, const std::vector<const ObjectTag*>& tags,
                                     float delay) {
    if (nextSearchTime < Engine::Time::GameTime()) {
        Search(from, tags, delay);
    }
}

}  // namespace MainProject
