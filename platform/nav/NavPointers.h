#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <memory>

namespace Engine {

/// Owners for the Recast and Detour objects, each freed through its library's own function.
struct NavDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    /// Tile data from `dtCreateNavMeshData` until a `dtNavMesh` takes it over.
    void operator()(unsigned char* p) const { dtFree(p); }
};

template <class T>
using NavPtr = std::unique_ptr<T, NavDeleter>;

}  // namespace Engine
