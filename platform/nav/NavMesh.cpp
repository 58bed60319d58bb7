/*
 * Keeps the one navigation mesh of the process and answers path and nearest-point queries from it.
 * `Build` collects the static geometry, bakes it and stores the result in a shared state that the
 * queries read; without a mesh they fail. An attached log sees each query before it is answered,
 * so failed ones are recorded too.
 */
#include "platform/nav/NavMesh.h"

#include <memory>

#include "platform/core/Facilities.h"
#include "platform/nav/BakedNavMesh.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBaker.h"

namespace Engine {
namespace {

struct NavState {
    std::unique_ptr<BakedNavMesh> baked;
    uint64_t version = 0;
    NavQueryLog* log = nullptr;
};

NavState& State() {
    static NavState state;
    return state;
}

void Install() {}  // nothing runs per frame: the mesh is baked on request and never updated

}  // namespace

TOWNHOLD_ENGINE_FACILITY(Navigation, &Install, &NavMesh::Clear);

bool NavMesh::Build(const NavMeshSettings& settings) {
    Clear();
    State().baked = NavMeshBaker::Bake(NavGeometry::CollectStatic(), settings);
    // Counts even when the bake gives no mesh. Replacing a mesh raises the version twice, say from
    // 1 to 2 in `Clear` and to 3 here.
    ++State().version;
    return State().baked != nullptr;
}

bool NavMesh::IsBuilt() {
    return State().baked != nullptr;
}

void NavMesh::Clear() {
    if (State().baked) {
        State().baked.reset();
        ++State().version;
    }
}

uint64_t NavMesh::Version() {
    return State().version;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
    if (State().log != nullptr) {
        State().log->Record({NavQuery::Kind::Path, from, to, 0.0f});
    }
    // Emptied first, because `FindPath` leaves the corners untouched when it fails.
    path.Clear();
    if (!State().baked || !State().baked->FindPath(from, to, path.corners)) {
        return false;
    }
    path.status = NavMeshPathStatus::Complete;
    return true;
}

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance) {
    if (State().log != nullptr) {
        State().log->Record({NavQuery::Kind::Sample, point, point, maxDistance});
    }
    // Resets whatever the caller passed in, so a miss reports the asked point itself.
    hit = NavMeshHit{};
    hit.Position = point;
    Vector3 nearest;
    if (!State().baked || !State().baked->FindNearest(point, maxDistance, nearest)) {
        return false;
    }
    hit.Position = nearest;
    hit.Distance = Vector3::Distance(point, nearest);
    hit.Hit = true;
    return true;
}

void NavMesh::AttachQueryLog(NavQueryLog* log) {
    State().log = log;
}

const dtNavMesh* NavMesh::DetourMesh() {
    return State().baked ? &State().baked->Detour() : nullptr;
}

Vector3 NavMesh::PathSnapExtent() {
    return State().baked ? State().baked->SnapExtent() : Vector3{};
}

}  // namespace Engine
