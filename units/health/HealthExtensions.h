#pragma once

#include <optional>

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/math/Vector3.h"
#include "units/health/ForceContext.h"
#include "units/health/HealthChangeRequest.h"

namespace MainProject::UnitPart {

class IHealth;

/// The ways to hurt, heal and revive a health. Each returns the request as the target left it (a
/// null target leaves it as built).
struct HealthExtensions {
    static HealthChangeRequest DoDamage(IHealth* target, float damage, const InGameObjectIdProxy& origin,
                                        std::optional<ForceContext> force = std::nullopt,
                                        Engine::Vector3 changePoint = Engine::Vector3());
    static HealthChangeRequest DoHeal(IHealth* target, float value, const InGameObjectIdProxy& origin);
    /// A `Set` to the target's maximum; only a unit's start of life uses it.
    static HealthChangeRequest DoResurrect(IHealth* target, const InGameObjectIdProxy& origin);
};

}  // namespace MainProject::UnitPart
