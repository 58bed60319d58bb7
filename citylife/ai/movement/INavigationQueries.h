#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace MainProject {

/// The two navigation-mesh questions the AI walks ask: a full path of corners, and the nearest
/// navigable point within a radius, both over every area. They go to the level's mesh unless a stand-in
/// is put in place (a recording fake in a test).
class INavigationQueries {
public:
    virtual ~INavigationQueries() = default;

    /// False, with `path` left Invalid and empty, when there is no full path.
    virtual bool CalculatePath(Engine::Vector3 from, Engine::Vector3 to, Engine::NavMeshPath& path) = 0;
    virtual bool SamplePosition(Engine::Vector3 point, Engine::NavMeshHit& hit, float maxDistance) = 0;

    /// The queries in use: the stand-in when one is in place, else the level's mesh.
    static INavigationQueries& Current();
    /// Puts `queries` in place of the level's mesh; null puts the mesh back. The caller keeps it alive.
    static void Override(INavigationQueries* queries);
};

}  // namespace MainProject
