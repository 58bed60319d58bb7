/*
 * Keeps a list of the level's resource nodes and answers which one a unit can mine now and with
 * which tool. The constructor fills the list from the scene through `Add`, which also subscribes
 * to the node's deactivation, and that event takes the node out again. `FindClosest` is a
 * read-only pass over the list that tests range first, then tool, then sight, so the raycast runs
 * just for nodes that passed the cheaper tests. List order matters, because it settles ties
 * between equally near nodes.
 */
#include "economy/mining/MiningObjectsController.h"

#include <algorithm>
#include <array>
#include <limits>

#include "economy/mining/IMiningObstacle.h"
#include "economy/mining/MiningObject.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject {

using Engine::Vector3;

MiningObjectsController::MiningObjectsController() {
    for (MiningObject* node : Engine::Find::ObjectsOfType<MiningObject>(false)) {
        Add(*node);
    }
}

// Undoes the subscriptions made in `Add`. Entries whose node is already destroyed read null and
// are skipped.
MiningObjectsController::~MiningObjectsController() {
    // Nodes may outlive the level context by a frame (scene unload); they must not call back here.
    for (const Engine::Ref<MiningObject>& entry : MiningObjects) {
        if (MiningObject* node = entry.Get()) {
            node->OnDeactivated.Unsubscribe(this, &MiningObjectsController::OnMinedObjectDeactivated);
        }
    }
}

void MiningObjectsController::Add(MiningObject& node) {
    MiningObjects.emplace_back(&node);
    node.OnDeactivated.Subscribe(this, &MiningObjectsController::OnMinedObjectDeactivated);
}

// A node that is not in the list leaves everything as it was.
void MiningObjectsController::OnMinedObjectDeactivated(MiningObject* node) {
    const auto found = std::find(MiningObjects.begin(), MiningObjects.end(), Engine::Ref<MiningObject>(node));
    if (found == MiningObjects.end()) {
        return;
    }
    // `erase` keeps the order of the remaining nodes, which `FindClosest` relies on for ties;
    // swapping with the last entry would change which node wins.
    MiningObjects.erase(found);
    node->OnDeactivated.Unsubscribe(this, &MiningObjectsController::OnMinedObjectDeactivated);
}

// Looks for an `IMiningObstacle` on the objects the ray hits; other colliders do not block sight,
// and the order of the hits does not matter, since one obstacle is enough. `direction` is expected
// at unit length, as `FindClosest` passes it, because the margin is scaled by it.
bool MiningObjectsController::IsInSight(Vector3 unitPosition, Vector3 direction, float distance) {
    std::array<Engine::RaycastHit, SIGHT_HITS_CAPACITY> hits;
    // The start moves forward by the margin and the length shrinks by the same amount: for a
    // distance of 2 the ray starts at 0.1 and runs 1.9, so it ends 2 from the unit.
    const Vector3 origin = unitPosition + Vector3(0.0f, SIGHT_HEIGHT, 0.0f) + direction * SIGHT_MARGIN;
    const int count = Engine::Physics::RaycastAll(origin, direction, hits.data(), SIGHT_HITS_CAPACITY,
                                                  distance - SIGHT_MARGIN);
    for (int i = 0; i < count; ++i) {
        const Engine::Transform* hit = hits[static_cast<size_t>(i)].Transform();
        if (hit != nullptr && hit->GetObject().GetComponent<IMiningObstacle>() != nullptr) {
            return false;
        }
    }
    return true;
}

std::optional<MineInfo> MiningObjectsController::FindClosest(
    std::span<const WeaponPart::WeaponConfig* const> activeWeapons, Vector3 unitPosition,
    const MiningObject* lastClosest) const {
    // Starts at the largest float so that the first node in range passes the comparison with the
    // best so far.
    float bestDistance = std::numeric_limits<float>::max();
    std::optional<MineInfo> result;
    for (const Engine::Ref<MiningObject>& entry : MiningObjects) {
        MiningObject* node = entry.Get();
        if (node == nullptr || !node->IsAvailable()) {
            continue;
        }
        const Vector3 center = node->GetClosestCenter(unitPosition);
        const float distance = Vector3::Distance(unitPosition, center);
        // The two limits treat equality differently: a node exactly as far as the best so far
        // still goes on and may replace it, while one exactly at its mine distance is out of
        // reach.
        if (distance > bestDistance || distance >= node->MineDistance()) {
            continue;
        }
        // A unit standing on the node's centre gets a zero direction instead of a division by
        // almost zero.
        const Vector3 direction = distance <= 1e-5f ? Vector3::Zero() : (center - unitPosition) / distance;
        for (const WeaponPart::WeaponConfig* tool : activeWeapons) {
            if (tool == nullptr) {
                continue;
            }
            const std::vector<CurrencyType>& sources = tool->MinedInfo.MinedSources;
            if (std::find(sources.begin(), sources.end(), node->CurrencyType()) == sources.end()) {
                continue;
            }
            // The node mined last skips the raycast, so an obstacle coming between does not make
            // the unit lose it. A hidden node leaves `bestDistance` untouched, so a visible node
            // farther away can still be chosen.
            if (node != lastClosest && !IsInSight(unitPosition, direction, distance)) {
                continue;
            }
            // The last qualifying tool of the list wins.
            result = MineInfo{node, tool};
            bestDistance = distance;
        }
    }
    return result;
}

}  // namespace MainProject
