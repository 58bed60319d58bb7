#pragma once

#include "platform/data/FieldRange.h"
#include "platform/tween/AnimationCurve.h"

namespace MainProject {

/// How one obstacle carries a climber over: a lift and a drop on the height, a forward move beside it.
struct ClimbData {
    float YOffset = 1.0f;                ///< lift height above the start, units
    float ForwardOffset = 1.5f;          ///< distance carried along the climb direction, units
    float ClimbTime = 0.6f;              ///< game seconds, twice the lift time, >= 0
    float ForwardTime = 0.6f;            ///< game seconds of the forward move, >= 0
    float FallTime = 0.3f;               ///< game seconds of the drop back to the start height, >= 0
    Engine::AnimationCurve UpEase;       ///< easing of the lift over 0..1; no keys: the default easing
    Engine::AnimationCurve ForwardEase;  ///< easing of the forward move over 0..1; no keys: the default

    template <class V>
    void VisitFields(V& visit) {
        visit("YOffset", YOffset);
        visit("ForwardOffset", ForwardOffset);
        visit("ClimbTime", ClimbTime, Engine::FieldRange::AtLeast(0));
        visit("ForwardTime", ForwardTime, Engine::FieldRange::AtLeast(0));
        visit("FallTime", FallTime, Engine::FieldRange::AtLeast(0));
        visit("UpEase", UpEase);
        visit("ForwardEase", ForwardEase);
    }
};

}  // namespace MainProject
