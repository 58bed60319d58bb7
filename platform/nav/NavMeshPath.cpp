/*
 * Changes a path's corners and its status together, so neither is left over from an older walk.
 */
#include "platform/nav/NavMeshPath.h"

namespace Engine {

void NavMeshPath::Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
}

void NavMeshPath::Assign(std::span<const Vector3> newCorners) {
    corners.assign(newCorners.begin(), newCorners.end());
    status = corners.empty() ? NavMeshPathStatus::Invalid : NavMeshPathStatus::Complete;
}

}  // namespace Engine
