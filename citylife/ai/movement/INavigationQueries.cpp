/*
 * Forwards path and sample queries to the engine's navigation mesh, or hands out a replacement set
 * through Override.
 */
#include "citylife/ai/movement/INavigationQueries.h"

#include "platform/nav/NavMesh.h"

namespace MainProject {
namespace {

class LevelNavMesh final : public INavigationQueries {
public:
    bool CalculatePath(Engine::Vector3 from, Engine::Vector3 to, Engine::NavMeshPath& path) override {
        return Engine::NavMesh::CalculatePath(from, to, path);
    }
    bool SamplePosition(Engine::Vector3 point, Engine::NavMeshHit& hit, float maxDistance) override {
        return Engine::NavMesh::SamplePosition(point, hit, maxDistance);
    }
};

LevelNavMesh levelNavMesh;
INavigationQueries* standIn = nullptr;

}  // namespace

INavigationQueries& INavigationQueries::Current() {
    // Chosen at each call: a walk that already holds the returned reference keeps using it after
    // an Override.
    return standIn != nullptr ? *standIn : levelNavMesh;
}

void INavigationQueries::Override(INavigationQueries* queries) {
    standIn = queries;
}

}  // namespace MainProject
