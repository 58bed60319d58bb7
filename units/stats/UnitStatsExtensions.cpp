/*
 * Lets callers address a unit's moods by stat type instead of by method, and picks the closest
 * killer from the unit's memory. Get, Set and Change each test for null stats first, then switch
 * on the type and log what they cannot map. They hold no state of their own; clamping is left to
 * the setters of the stats.
 */
#include "units/stats/UnitStatsExtensions.h"

#include <cmath>
#include <limits>

#include "frame/ids/IInGameObject.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "units/stats/IUnitStats.h"

namespace MainProject::UnitPart {
namespace {

void LogUnknown(UnitStatType type) {
    Engine::Log::Error("Unknown stats type: " + UnitStatsExtensions::TypeName(type));
}

}  // namespace

std::string UnitStatsExtensions::TypeName(UnitStatType type) {
    switch (type) {
        case UnitStatType::NoN:
            return "NoN";
        case UnitStatType::Fear:
            return "Fear";
        case UnitStatType::Pleasure:
            return "Pleasure";
    }
    // A number outside the enumeration, such as one from authored data, still gives readable text:
    // 42 becomes "42".
    return std::to_string(static_cast<int>(type));
}

float UnitStatsExtensions::Get(const IUnitStats* stats, UnitStatType type) {
    if (stats == nullptr) {
        return 0;
    }
    switch (type) {
        case UnitStatType::Fear:
            return stats->CurrentFear();
        case UnitStatType::Pleasure:
            return stats->CurrentPleasure();
        // NoN has no mood behind it, so it is logged here like an unlisted number.
        default:
            LogUnknown(type);
            return 0;
    }
}

void UnitStatsExtensions::Set(IUnitStats* stats, UnitStatType type, float value) {
    if (stats == nullptr) {
        return;
    }
    switch (type) {
        case UnitStatType::Fear:
            stats->SetCurrentFear(value);
            break;
        case UnitStatType::Pleasure:
            stats->SetCurrentPleasure(value);
            break;
        default:
            LogUnknown(type);
            break;
    }
}

void UnitStatsExtensions::Change(IUnitStats* stats, UnitStatType type, float delta) {
    if (stats == nullptr) {
        return;
    }
    switch (type) {
        case UnitStatType::Fear:
            // The sum goes through the setter and is held in range there: with UnitStatsBase, fear
            // 2 changed by -5 ends at 0.
            stats->SetCurrentFear(stats->CurrentFear() + delta);
            break;
        case UnitStatType::Pleasure:
            stats->SetCurrentPleasure(stats->CurrentPleasure() + delta);
            break;
        default:
            LogUnknown(type);
            break;
    }
}

InGameObjectIdProxy UnitStatsExtensions::NearestKiller(const IUnitStats* stats, Engine::Vector3 position,
                                                       std::span<const ObjectTag* const> excludedTags) {
    if (stats == nullptr) {
        return {};
    }
    InGameObjectIdProxy nearest;
    float nearestSqrDistance = std::numeric_limits<float>::max();
    for (const InGameObjectIdProxy& killer : stats->KillersMemory()) {
        const IInGameObject* object = killer.Value();
        // The memory can outlast the killers in it, so an entry whose object is gone is passed
        // over.
        if (object == nullptr) {
            continue;
        }
        if (!excludedTags.empty() && ObjectTagExtensions::HasAnyTag(object, excludedTags)) {
            continue;
        }
        // Squared distances order the same way as real ones and spare a square root.
        const float sqrDistance = (object->transform().Position() - position).SqrMagnitude();
        // A distance that is no number compares false with every other and would stay the nearest.
        if (std::isnan(sqrDistance)) {
            continue;
        }
        // The null test accepts the first valid candidate even when its squared distance is not
        // below the starting maximum. Killers at 5, 3 and 3 metres compare as 25, 9 and 9, and the
        // second one wins.
        if (nearest.IsNull() || sqrDistance < nearestSqrDistance) {
            nearest = killer;
            nearestSqrDistance = sqrDistance;
        }
    }
    return nearest;
}

}  // namespace MainProject::UnitPart
