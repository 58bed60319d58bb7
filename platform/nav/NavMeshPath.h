#pragma once

#include <span>
#include <vector>

#include "platform/core/math/Vector3.h"

namespace Engine {

enum class NavMeshPathStatus {
    Complete,  ///< the corners run from the start to the goal
    Partial,   ///< never given: a goal that cannot be reached gives no path at all
    Invalid,   ///< no path (cleared, not yet asked, or no route)
};

/// Corners of a walk over the navigation mesh. Meant to be kept and reused: a new query refills the same
/// storage, so asking again every frame allocates nothing once the corners fit.
class NavMeshPath {
public:
    /// World-space points from the start (snapped onto the mesh) to the goal; empty unless Complete.
    const std::vector<Vector3>& Corners() const { return corners; }
    NavMeshPathStatus Status() const { return status; }
    /// Drops the corners but keeps their storage.
    void Clear();
    /// Sets the walk by hand (a scripted route, or a stand-in for the mesh in a test): Complete with these
    /// corners, or Invalid when there are none. Reuses the storage like a query does.
    void Assign(std::span<const Vector3> newCorners);
    /// Makes room for `count` corners up front, so paths up to that long never allocate.
    void Reserve(size_t count) { corners.reserve(count); }

private:
    friend class NavMesh;

    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
};

}  // namespace Engine
