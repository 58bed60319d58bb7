#pragma once

#include "platform/core/math/Mathf.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// The answer of `NavMesh::SamplePosition`.
struct NavMeshHit {
    Vector3 Position;  ///< the navigable point found, world units; the queried point on a miss
    float Distance =
        Mathf::Infinity;  ///< from the queried point to `Position`, world units; infinite on a miss
    bool Hit = false;     ///< true when a navigable point lay within the radius
};

}  // namespace Engine
