#pragma once

#include "frame/objects/InGameObjectBase.h"
#include "frame/units/IUnit.h"
#include "frame/values/TokenBool.h"
#include "levelscript/camera/ICameraTemplateTarget.h"
#include "platform/core/Ref.h"
#include "units/UnitTypeConfig.h"
#include "units/health/HealthChangeEvent.h"
#include "units/teams/TeamConfig.h"

namespace MainProject::UnitPart {

class IHealth;

/// A character's identity and life: it gathers the unit's other components, keeps its team and
/// current car, decides whether the unit is available, and turns a health of zero into a death whose
/// consequences everyone hears through the unit's events.
class UnitObject : public InGameObjectBase, public virtual IUnit, public ICameraTemplateTarget {
public:
    /// The base's end of life, then: no handle, no brain, no car (raised with the null handle), no votes.
    void ResetInObjectsPool() override;
    const TeamConfig* Team() const override { return currentTeam; }
    /// Raises nothing.
    void SetTeam(const TeamConfig* team) override { currentTeam = team; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsPlayer() const override { return isPlayer; }
    IUnitStats* Stats() const override { return stats.Get(); }
    IUnitAnimatorController* UnitAnimatorController() const override { return animatorController.Get(); }
    IUnitMoveController* UnitMoveController() const override { return moveController.Get(); }
    const UnitTypeConfig* UnitType() const override { return unitType; }
    CarObject* CurrentCar() const override { return currentCar; }
    /// Nothing for the current car; else stores it and raises `OnChangeCar`.
    void SetCurrentCar(CarObject* car) override;
    bool IsAvailable() const override { return isAvailable; }
    UnitIdProxy CurrentUnitProxy() const override { return currentUnitProxy; }
    Shared::TokenBool& IsDisabled() override { return isDisabled; }
    UnitDeadEvent& OnDead() override { return onDead; }
    UnitChangeCarEvent& OnChangeCar() override { return onChangeCar; }
    UnitChangeFlagEvent& OnChangeIsAvailable() override { return onChangeIsAvailable; }
    /// Once per pool life: `OnDead`, availability, the world's death event, back to the pool.
    void Kill(const InGameObjectIdProxy& killer) override;

    const BrainConfig* CurrentBrain() const override { return currentBrain; }
    /// Nothing when equal; otherwise the old brain leaves the level's `AiController` and a new one joins it.
    void SetCurrentBrain(const BrainConfig* brain) override;
    /// The unit's own gameplay camera; empty means the default one.
    const Engine::Template* CameraTemplate() const override { return cameraTemplate; }

    /// The health on the unit's scene object; null without one.
    IHealth* Health() const { return health.Get(); }

    template <class V>
    void VisitFields(V& visit) {
        InGameObjectBase::VisitFields(visit);
        visit("defaultBrain", defaultBrain);
        visit("cameraTemplate", cameraTemplate);
        visit("defaultTeam", defaultTeam);
        visit("unitType", unitType);
    }

protected:
    /// The team, full health, not dead.
    void InitializeImpl() override;

private:
    void UpdateAvailability();
    void OnHealthChange(const HealthChangeEvent& change);
    void OnDisabledChange(bool disabled);

    const BrainConfig* defaultBrain = nullptr;         ///< given when the unit is initialised without one
    const Engine::Template* cameraTemplate = nullptr;  ///< a virtual-camera template; may be empty
    const BrainConfig* currentBrain = nullptr;
    const TeamConfig* defaultTeam = nullptr;
    const UnitTypeConfig* unitType = nullptr;
    const TeamConfig* currentTeam = nullptr;
    CarObject* currentCar = nullptr;
    bool isDead = false;
    bool isEnabled = false;
    bool isAvailable = false;
    Engine::Ref<IUnitAnimatorController> animatorController;
    Engine::Ref<IUnitMoveController> moveController;
    Engine::Ref<IHealth> health;
    UnitIdProxy currentUnitProxy;
    Shared::TokenBool isDisabled{false, Shared::TokenBool::ResultCalculationType::OR};
    UnitDeadEvent onDead;
    UnitChangeCarEvent onChangeCar;
    UnitChangeFlagEvent onChangeIsAvailable;
    bool isPlayer = false;
    Engine::Ref<IUnitStats> stats;
};

}  // namespace MainProject::UnitPart
