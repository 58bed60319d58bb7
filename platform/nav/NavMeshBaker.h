#pragma once

#include <memory>

#include "platform/nav/BakedNavMesh.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"

namespace Engine {

/// Runs Recast over world triangles and hands the result to Detour as one tile.
class NavMeshBaker {
public:
    /// Null, with one error line, when the settings or the geometry give nothing to walk on.
    static std::unique_ptr<BakedNavMesh> Bake(const NavGeometry& geometry, const NavMeshSettings& settings);
};

}  // namespace Engine
