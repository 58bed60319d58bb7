#pragma once

#include <optional>
#include <span>
#include <vector>

#include "economy/mining/MineInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class MiningObject;

namespace WeaponPart {
class WeaponConfig;
}

/// The level's registry of resource nodes, from which a mining unit finds the nearest one it can mine.
/// One per level, made and owned by the level context.
class MiningObjectsController {
public:
    /// Sight rays start this high above the unit and this far toward the node, and stop this short of it.
    static constexpr float SIGHT_HEIGHT = 0.5f;
    static constexpr float SIGHT_MARGIN = 0.1f;
    static constexpr int SIGHT_HITS_CAPACITY = 32;

    /// Lists every node on an active object of the loaded scenes and hears when one leaves for good.
    MiningObjectsController();
    ~MiningObjectsController();
    MiningObjectsController(const MiningObjectsController&) = delete;
    MiningObjectsController& operator=(const MiningObjectsController&) = delete;

    /// The registered nodes in registration order; entries of destroyed nodes read null.
    std::vector<Engine::Ref<MiningObject>> MiningObjects;

    /// The nearest available node within its mine distance that one of the tools mines and no
    /// obstacle hides (the last node needs no sight test), with the last qualifying tool; none when
    /// nothing qualifies. Of equally near nodes the later one wins.
    std::optional<MineInfo> FindClosest(std::span<const WeaponPart::WeaponConfig* const> activeWeapons,
                                        Engine::Vector3 unitPosition, const MiningObject* lastClosest) const;
    /// Lists a node and hears when it leaves for good (the constructor does this for the scene's).
    void Add(MiningObject& node);
    /// Drops a node that was switched off for good.
    void OnMinedObjectDeactivated(MiningObject* node);

private:
    static bool IsInSight(Engine::Vector3 unitPosition, Engine::Vector3 direction, float distance);
};

}  // namespace MainProject
