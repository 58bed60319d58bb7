#pragma once

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/math/Vector3.h"
#include "units/health/HealthChangeEventType.h"

namespace MainProject::UnitPart {

/// What a health change did.
struct HealthChangeEvent {
    HealthChangeEventType Type = HealthChangeEventType::Non;  ///< the request's type
    float MaxHealth = 0;                                      ///< health points, >= 0
    float CurrentHealth = 0;                                  ///< after the change, in [0, MaxHealth]
    float CurrentHealthBefore = 0;                            ///< before the change
    float ChangeValue = 0;             ///< before minus after: positive for a loss, negative for a gain
    float ExpectedChangeValue = 0;     ///< the request's absolute amount as it arrived, >= 0
    InGameObjectIdProxy ChangeOrigin;  ///< who caused it; may be null
    Engine::Vector3 ChangePoint;       ///< where the hit landed, world space, metres
};

}  // namespace MainProject::UnitPart
