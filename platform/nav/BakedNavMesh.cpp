#include "platform/nav/BakedNavMesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::unique_ptr<BakedNavMesh> BakedNavMesh::FromTileData(NavPtr<unsigned char> data, int size,
                                                         const NavMeshSettings& settings) {
    std::unique_ptr<BakedNavMesh> baked(new BakedNavMesh());
    baked->mesh.reset(dtAllocNavMesh());
    baked->query.reset(dtAllocNavMeshQuery());
    if (!baked->mesh || !baked->query) {
        return nullptr;
    }
    if (dtStatusFailed(baked->mesh->init(data.get(), size, DT_TILE_FREE_DATA))) {
        return nullptr;
    }
    data.release();  // the mesh frees it now
    if (dtStatusFailed(baked->query->init(baked->mesh.get(), MAX_NODES))) {
        return nullptr;
    }
    // Path ends snap onto the mesh only from close by: a point well inside a wall or far above the ground
    // has no path rather than one to somewhere else.
    const float across = std::max(2.0f * settings.AgentRadius, 2.0f * settings.CellSize);
    baked->snapExtent[0] = across;
    baked->snapExtent[1] = settings.AgentHeight;
    baked->snapExtent[2] = across;
    return baked;
}

bool BakedNavMesh::Snap(Vector3 point, dtPolyRef& ref, float (&snapped)[3]) const {
    const float center[3] = {point.x, point.y, point.z};
    ref = 0;
    const dtStatus status = query->findNearestPoly(center, snapExtent, &filter, &ref, snapped);
    if (dtStatusFailed(status) || ref == 0) {
        return false;
    }
    // Detour picks polygons whose bounds touch the box, so the nearest point on a large one can lie well
    // outside it (from inside a house, across the street): such a point is no snap.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(snapped[axis] - center[axis]) > snapExtent[axis]) {
            return false;
        }
    }
    return true;
}

bool BakedNavMesh::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    dtPolyRef startRef = 0;
    dtPolyRef goalRef = 0;
    float start[3];
    float goal[3];
    if (!Snap(from, startRef, start) || !Snap(to, goalRef, goal)) {
        return false;
    }
    int polyCount = 0;
    const dtStatus found =
        query->findPath(startRef, goalRef, start, goal, &filter, polys.data(), &polyCount, MAX_POLYS);
    // A partial result ends at the polygon nearest the goal; walkers must not be sent there.
    if (dtStatusFailed(found) || dtStatusDetail(found, DT_PARTIAL_RESULT) || polyCount == 0 ||
        polys[static_cast<size_t>(polyCount - 1)] != goalRef) {
        return false;
    }
    int cornerCount = 0;
    const dtStatus straightened = query->findStraightPath(
        start, goal, polys.data(), polyCount, straight.data(), nullptr, nullptr, &cornerCount, MAX_CORNERS);
    if (dtStatusFailed(straightened) || dtStatusDetail(straightened, DT_BUFFER_TOO_SMALL) ||
        cornerCount == 0) {
        return false;
    }
    corners.resize(static_cast<size_t>(cornerCount));
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = {straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]};
    }
    return true;
}

bool BakedNavMesh::FindNearest(Vector3 point, float maxDistance, Vector3& nearest) const {
    if (!(maxDistance >= 0.0f)) {
        return false;
    }
    const float center[3] = {point.x, point.y, point.z};
    const float extent[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float found[3];
    if (dtStatusFailed(query->findNearestPoly(center, extent, &filter, &ref, found)) || ref == 0) {
        return false;
    }
    const Vector3 candidate{found[0], found[1], found[2]};
    // The search box reaches further than the radius in its corners.
    if (Vector3::Distance(candidate, point) > maxDistance) {
        return false;
    }
    nearest = candidate;
    return true;
}

}  // namespace Engine
