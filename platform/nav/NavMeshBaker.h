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
    /// Recast's settings for a bake of `geometry`: the grid over its bounds and the agent in cells.
    static rcConfig Config(const NavGeometry& geometry, const NavMeshSettings& settings);
    /// Vertices per polygon of the baked mesh, and the flag every baked polygon carries.
    static constexpr int VERTS_PER_POLY = 6;
    static constexpr unsigned short WALKABLE_FLAG = 1;
};

}  // namespace Engine
