#pragma once

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/math/Vector3.h"
#include "units/health/ForceContext.h"
#include "units/health/HealthChangeEventType.h"

namespace MainProject::UnitPart {

/// One asked-for change of a health. The health takes the value's absolute amount and may lower it
/// (death protection), writing back what it used.
struct HealthChangeRequest {
    HealthChangeEventType Type = HealthChangeEventType::Non;  ///< what to do
    float Value = 0;                                          ///< health points; the sign is dropped
    InGameObjectIdProxy Origin;   ///< who caused it (the killer of a lethal damage); may be null
    ForceContext Force;           ///< the push; a zero vector for none
    Engine::Vector3 ChangePoint;  ///< where the hit landed, world space, metres; zero when not given
};

}  // namespace MainProject::UnitPart
