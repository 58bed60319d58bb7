#pragma once

#include <string>

#include "economy/saves/SavableObjectBase.h"
#include "economy/saves/format/HealthSaveData.h"
#include "platform/core/Ref.h"

namespace MainProject::UnitPart {
class IHealth;
struct HealthChangeEvent;
}  // namespace MainProject::UnitPart

namespace MainProject {

/// A structure of the base whose health is kept in the health channel and restored when the level is
/// played again. Its save name is `uniqueName` when set, else its object's name: structures of one
/// save name share one saved health.
class HealthObjectBase : public SavableObjectBase {
public:
    static constexpr int HEALTH_MASK = 2;

    std::string GetSaveName() const override;
    int GetMask() const override { return HEALTH_MASK; }
    /// Applies the channel's record (a `Set` of the saved value) when there is one.
    void Load() override;
    /// Records the current health, truncated toward zero, under the save name.
    void UpdateSavableData() override;

    /// The structure's health, found when the component wakes; null without one.
    UnitPart::IHealth* Health() const { return health.Get(); }
    const HealthSaveData& SaveData() const { return saveData; }

    /// Finds the health after the base wake step.
    void Awake() override;
    /// Loads first and only then listens to the health, so the restored value queues no save.
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("uniqueName", uniqueName);
    }

protected:
    /// Every health change after the start: queues the structure for the autosave.
    virtual void HealthOnOnChange(const UnitPart::HealthChangeEvent& change);

    std::string uniqueName;  // may be empty: the object's name is used then
    Engine::Ref<UnitPart::IHealth> health;
    HealthSaveData saveData;
};

}  // namespace MainProject
