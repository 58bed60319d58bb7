#pragma once

#include <cstdint>

#include "platform/core/math/Vector3.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavQueryLog.h"

class dtNavMesh;

namespace Engine {

/// The level's navigation mesh: baked once from the static geometry of the loaded scenes and fixed for
/// the rest of play (an opened fence opens no new route). Queries answer at once, on the main thread,
/// over every area; with no mesh they answer false.
class NavMesh {
public:
    /// Bakes from the enabled Box and Mesh colliders without a body on active objects, replacing any mesh
    /// baked before. With nothing walkable it logs one error and leaves no mesh.
    static bool Build(const NavMeshSettings& settings = {});
    static bool IsBuilt();
    /// Drops the mesh.
    static void Clear();
    /// Goes up by one at every bake and every drop, so an owner can tell whether the mesh is still its own.
    static uint64_t Version();

    /// A walk from `from` to `to`; both must lie close to the mesh. Never partial: when the goal cannot be
    /// reached in full the path is left Invalid with no corners and the answer is false.
    static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
    /// The navigable point nearest to `point` within `maxDistance` world units.
    static bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance);

    /// Every later path and sample is recorded in `log` (the caller keeps it alive); null stops that.
    static void AttachQueryLog(NavQueryLog* log);

    /// The baked Detour mesh (null without one) and the half-size of the box a path's ends snap within:
    /// what a benchmark needs to put the logged questions to the library itself.
    static const dtNavMesh* DetourMesh();
    static Vector3 PathSnapExtent();
};

}  // namespace Engine
