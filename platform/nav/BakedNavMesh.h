#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/math/Vector3.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavPointers.h"

namespace Engine {

/// One baked Detour mesh with its query object. Queries reuse fixed scratch buffers, so they allocate
/// nothing beyond the caller's corner list.
class BakedNavMesh {
public:
    /// Takes over the tile data from `dtCreateNavMeshData`; null when Detour refuses it.
    static std::unique_ptr<BakedNavMesh> FromTileData(NavPtr<unsigned char> data, int size,
                                                      const NavMeshSettings& settings);

    /// Fills `corners` with a walk from `from` to `to`, both snapped onto the mesh. False, corners
    /// untouched, when either end is off the mesh or the goal cannot be reached in full.
    bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
    /// The navigable point nearest to `point` no farther than `maxDistance`.
    bool FindNearest(Vector3 point, float maxDistance, Vector3& nearest) const;

    const dtNavMesh& Detour() const { return *mesh; }
    /// Half-size of the box a path's ends snap within.
    Vector3 SnapExtent() const { return {snapExtent[0], snapExtent[1], snapExtent[2]}; }

private:
    static constexpr int MAX_POLYS = 2048;    // polygons along one path
    static constexpr int MAX_CORNERS = 2048;  // corners of one path
    static constexpr int MAX_NODES = 4096;    // search nodes of one query

    BakedNavMesh() = default;
    bool Snap(Vector3 point, dtPolyRef& ref, float (&snapped)[3]) const;

    NavPtr<dtNavMesh> mesh;
    NavPtr<dtNavMeshQuery> query;
    dtQueryFilter filter;  // every area and flag passes
    float snapExtent[3] = {};
    std::array<dtPolyRef, MAX_POLYS> polys{};
    std::array<float, MAX_CORNERS * 3> straight{};
};

}  // namespace Engine
