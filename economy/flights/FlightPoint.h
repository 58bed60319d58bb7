#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// Where one point of an item flight is this frame: `offset` in the frame of `frame` when one was given,
/// else `offset` as a world point. A frame that is destroyed on the way keeps its last reading in `last`.
inline Engine::Vector3 FlightPointNow(const Engine::Ref<Engine::SceneObject>& frame, Engine::Vector3 offset,
                                      Engine::Vector3& last) {
    if (frame.IsUnset()) {
        last = offset;
    } else if (Engine::SceneObject* object = frame.Get()) {
        last = object->GetTransform().TransformPoint(offset);
    }
    return last;
}

}  // namespace MainProject
