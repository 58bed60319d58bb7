#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "levelscript/actions/LinkEnemiesHelper.h"
#include "levelscript/actions/NarrativeStageActionBase.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject {

class UserInventoryController;
namespace WeaponPart {
class WeaponConfig;
}

/// Completes its stage when the player obtains the weapon. One owned before the stage counts only
/// when it is added again.
class NarrativeStageOnWeaponObtained : public NarrativeStageActionBase {
public:
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("config", config);
    }

protected:
    void OnStartStage() override;

private:
    void OnWeaponObtained(const WeaponPart::WeaponConfig* weapon);

    const WeaponPart::WeaponConfig* config = nullptr;
    UserInventoryController* inventory = nullptr;  // subscribed to; the level context owns it
};

/// Completes its stage once the weapon was obtained and every linked enemy is gone.
class NarrativeStageOnWeaponObtainedAndEnemiesKilled : public NarrativeStageActionBase {
public:
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("config", config);
        visit("linkedEnemiesHelper", linkedEnemiesHelper);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override;
    virtual void OnAllDie();

private:
    void OnWeaponObtained(const WeaponPart::WeaponConfig* weapon);
    void OnEnemyChangeAlive(const UnitPart::UnitIdProxy& unit, bool alive);
    void TestEnemies();
    void Unsubscribe();

    const WeaponPart::WeaponConfig* config = nullptr;
    LinkEnemiesHelper linkedEnemiesHelper;
    std::vector<UnitPart::UnitIdProxy> enemies;
    bool weaponObtained = false;
    UserInventoryController* inventory = nullptr;
};

}  // namespace MainProject
