#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace MainProject {
class MiningObject;
}

namespace MainProject::UnitPart {
class IUnitMoveController;
class UnitFaceController;
}  // namespace MainProject::UnitPart

namespace MainProject::WeaponPart {

class FightBattleUnitController;
class UnitWeaponController;
class WeaponConfig;

/// Makes a unit that stands still beside a resource node, with a mining tool and nothing to fight,
/// switch to that tool and strike until it moves, fights or the node is gone. Needs a
/// `FightBattleUnitController` on the same object.
class UnitMiningController : public Engine::Component {
public:
    /// Squared speed (units² per second²) above which the unit does not start, and at or above which it
    /// stops, mining.
    static constexpr float DEFAULT_SPEED_TO_STOP_MINE = 0.5f;

    /// Nothing for a tool already listed; else it is listed and its visual shown.
    void AddMiningWeapon(const WeaponConfig* weapon);
    const std::vector<const WeaponConfig*>& ActiveMineWeapons() const { return activeMineWeapons; }
    bool IsMining() const { return isMining; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("speedToStopMine", speedToStopMine);
    }

private:
    Engine::Routine MineRoutine(float delay, Engine::Ref<MiningObject> node);
    void StopMining(bool findTarget);
    bool InBattle() const;
    float SqrSpeed() const;
    void LookAt(const MiningObject& node);

    std::vector<const WeaponConfig*> activeMineWeapons;
    Engine::Ref<UnitWeaponController> weaponController;
    bool isMining = false;
    Engine::Ref<UnitPart::UnitFaceController> faceController;
    Engine::Ref<UnitPart::IUnitMoveController> moveController;
    Engine::Ref<FightBattleUnitController> fightController;
    float speedToStopMine = DEFAULT_SPEED_TO_STOP_MINE;
    Engine::Ref<MiningObject> lastTarget;
    Engine::RoutineHandle mineRoutine;
};

}  // namespace MainProject::WeaponPart
