/*
 * Supplies the defaults for estimations, valid for every target and without a name, and the shared
 * clamped curve reading.
 */
#include "citylife/ai/Estimation.h"

#include <algorithm>

namespace MainProject {

bool EstimationConfig::IsValidFor(ISceneObject&) const {
    return true;
}

const std::string& Estimation::name() const {
    // Static, because a reference to it is returned.
    static const std::string none;
    return none;
}

float EvaluateClamped(const Engine::AnimationCurve& curve, float at) {
    return std::clamp(curve.Evaluate(at), 0.0f, 1.0f);
}

}  // namespace MainProject
