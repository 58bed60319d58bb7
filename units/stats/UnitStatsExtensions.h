#pragma once

#include <span>
#include <string>

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/math/Vector3.h"
#include "units/stats/UnitStatType.h"

namespace MainProject {
class ObjectTag;
}

namespace MainProject::UnitPart {

class IUnitStats;

/// Mood reads and writes by stat type, and the nearest remembered killer. A type other than `Fear` and
/// `Pleasure` logs "Unknown stats type: {0}" and does nothing (a read gives 0); null stats do nothing.
struct UnitStatsExtensions {
    static float Get(const IUnitStats* stats, UnitStatType type);
    /// The mood is clamped to [0, the largest float].
    static void Set(IUnitStats* stats, UnitStatType type, float value);
    static void Change(IUnitStats* stats, UnitStatType type, float delta);
    /// The remembered killer nearest to `position` whose object is still there, holds none of
    /// `excludedTags` (no filter when empty) and lies at a distance that is a number; the earlier of two
    /// at the same distance. Null when none.
    static InGameObjectIdProxy NearestKiller(const IUnitStats* stats, Engine::Vector3 position,
                                             std::span<const ObjectTag* const> excludedTags);

    /// The enumeration name ("Fear"), or the number for a value outside it.
    static std::string TypeName(UnitStatType type);
};

}  // namespace MainProject::UnitPart
