#include "game/autoplay/AutoplayPath.h"

#include "platform/core/math/Vector2.h"
#include "platform/nav/NavMesh.h"

namespace MainProject::Autoplay {
namespace {

constexpr size_t EXPECTED_CORNERS = 64;

float GroundDistance(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector2(a.x - b.x, a.z - b.z).Magnitude();
}

}  // namespace

AutoplayPath::AutoplayPath() {
    path.Reserve(EXPECTED_CORNERS);
}

void AutoplayPath::Reset() {
    path.Clear();
    framesSincePlan = REPLAN_FRAMES;
    corner = 0;
}

Engine::Vector3 AutoplayPath::NextPoint(Engine::Vector3 player, Engine::Vector3 target) {
    if (++framesSincePlan >= REPLAN_FRAMES || GroundDistance(target, plannedTo) > TARGET_MOVED) {
        framesSincePlan = 0;
        plannedTo = target;
        corner = 1;  // the first corner is where the player stands
        if (!Engine::NavMesh::CalculatePath(player, target, path)) {
            path.Clear();
        }
    }
    const auto& corners = path.Corners();
    while (corner < corners.size() && GroundDistance(player, corners[corner]) < CORNER_REACHED) {
        ++corner;
    }
    // Past the path's last corner (the target's nearest point on the mesh) the target itself is next.
    return corner + 1 < corners.size() ? corners[corner] : target;
}

}  // namespace MainProject::Autoplay
