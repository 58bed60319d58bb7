/*
 * Builds the shared mesh at start and notes its version right after, which later decides whether
 * destruction clears it.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/data/TypeRegistry.h"
#include "platform/nav/NavMesh.h"

namespace Engine {

TOWNHOLD_COMPONENT(NavMeshSurface);

void NavMeshSurface::Start() {
    baked = NavMesh::Build(Settings);
    bakedVersion = NavMesh::Version();
}

void NavMeshSurface::OnDestroy() {
    if (baked && NavMesh::Version() == bakedVersion) {
        NavMesh::Clear();
    }
}

}  // namespace Engine
