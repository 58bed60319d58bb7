#include "platform/nav/NavMeshPath.h"

namespace Engine {

void NavMeshPath::Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
}

}  // namespace Engine
