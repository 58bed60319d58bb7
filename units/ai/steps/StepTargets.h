#pragma once

#include <optional>
#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {
class ObjectTag;
}
namespace MainProject::UnitPart {
class IUnit;
class IUnitInputProvider;
}  // namespace MainProject::UnitPart

namespace MainProject::SimpleAI {

/// What the step kinds share: finding their prey and steering their unit.
struct StepTargets {
    /// The nearest unit holding any of the tags, measured from `from`; a null handle without tags, unit
    /// or holder.
    static UnitPart::UnitIdProxy FindClosest(const UnitPart::IUnit* from,
                                             const std::vector<const ObjectTag*>& tags);
    /// The unit's steering, or null.
    static UnitPart::IUnitInputProvider* InputProviderOf(const UnitPart::IUnit* unit);
    /// The flat unit vector from `from` toward `to`; zero when they stand on one vertical.
    static Engine::Vector3 HorizontalDirection(Engine::Vector3 from, Engine::Vector3 to);
    /// Sets the move direction; nothing without a provider.
    static void Steer(UnitPart::IUnitInputProvider* input, std::optional<Engine::Vector3> direction);
};

}  // namespace MainProject::SimpleAI
