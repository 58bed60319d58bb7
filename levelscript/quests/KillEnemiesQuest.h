#pragma once

#include <span>
#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "levelscript/quests/BaseQuest.h"

namespace MainProject {

/// Counts the deaths of the given units. Handles that no longer hold a unit still count toward the
/// destination, so such a quest cannot be completed by killing.
class KillEnemiesQuest : public BaseQuest {
public:
    explicit KillEnemiesQuest(std::span<const UnitPart::UnitIdProxy> enemies);
    ~KillEnemiesQuest() override;

    /// The handles counted, in the order given.
    std::span<const UnitPart::UnitIdProxy> Enemies() const { return watched; }

private:
    void OnEnemyChangeAlive(const UnitPart::UnitIdProxy& enemy, bool alive);

    std::vector<UnitPart::UnitIdProxy> watched;  // kept to drop the subscriptions with the quest
};

}  // namespace MainProject
