#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace MainProject {

class IAlphaChangeableObject;

/// A body the player controls whose occluders turn see-through.
class IAlphaOverlappedTarget {
public:
    virtual ~IAlphaOverlappedTarget() = default;
    /// Seconds of game time between two searches for occluders.
    virtual float SearchDelay() const = 0;
    /// Appends to `result` every see-through object on `layerMask` that now stands between the camera
    /// and the body, each once; returns `result`.
    virtual std::vector<Engine::Ref<IAlphaChangeableObject>>& GetActiveTargets(
        std::vector<Engine::Ref<IAlphaChangeableObject>>& result, int layerMask) = 0;
};

}  // namespace MainProject
