#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace MainProject::UnitPart {

/// The push that comes with a hit.
struct ForceContext {
    ForceContext() = default;
    ForceContext(Engine::Vector3 force, Engine::ForceMode forceMode) : Force(force), ForceMode(forceMode) {}

    Engine::Vector3 Force;  ///< world space, in the mode's unit; zero = no push
    Engine::ForceMode ForceMode =
        Engine::ForceMode::Force;  ///< by number: Force 0, Impulse 1, VelocityChange 2, Acceleration 5

    template <class V>
    void VisitFields(V& visit) {
        visit("Force", Force);
        visit("ForceMode", ForceMode);
    }
};

}  // namespace MainProject::UnitPart
