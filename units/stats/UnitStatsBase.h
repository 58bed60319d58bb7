#pragma once

#include <deque>
#include <unordered_set>
#include <vector>

#include "frame/events/IWorldEventReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "units/health/HealthChangeEvent.h"
#include "units/stats/IUnitStats.h"

namespace MainProject::UnitPart {

class IHealth;

/// The moods, killers and revenge targets of one unit. Fear grows with every death the unit hears
/// about; both moods drift once a second by the unit's own rates. While enabled the unit listens to
/// the deaths within `addFearOnDeathRange` and remembers whoever hurts it until they die.
class UnitStatsBase : public Engine::Component, public virtual IUnitStats, public IWorldEventReceiver {
public:
    static constexpr int KILLERS_MEMORY_SIZE = 4;

    float CurrentFear() const override { return currentFear; }
    void SetCurrentFear(float value) override;
    const std::deque<InGameObjectIdProxy>& KillersMemory() const override { return killersMemory; }
    const std::unordered_set<InGameObjectIdProxy>* RevengeTargets() const override { return &revengeTargets; }
    float CurrentPleasure() const override { return currentPleasure; }
    void SetCurrentPleasure(float value) override;
    bool CanGetInTheCars() const override { return canGetInTheCars; }
    void SetCanGetInTheCars(bool value) override { canGetInTheCars = value; }
    void InitializeCustomPleasure(const PleasureCustomData& data) override;
    void InitializeCustomFear(const FearCustomData& data) override;

    /// Back to the pool: calm and forgetful; the rates and the fear per death stay as last set.
    void ResetInObjectsPool() override;
    /// A death within range (the unit's own included): more fear, and the killer remembered.
    void ReceiveWorldEvent(const WorldEventBase& event) override;
    Engine::Transform& transform() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The drift rates, per second of game time.
    float FearPerSecond() const { return fearPerSecond; }
    float PleasurePerSecond() const { return pleasurePerSecond; }
    /// Fear added by one death heard.
    float AddFearOnDeath() const { return addFearOnDeath; }

    template <class V>
    void VisitFields(V& visit) {
        visit("currentFear", currentFear);
        visit("addFearOnDeath", addFearOnDeath);
        visit("addFearOnDeathRange", addFearOnDeathRange);
        visit("fearPerSecond", fearPerSecond);
        visit("currentPleasure", currentPleasure);
        visit("pleasurePerSecond", pleasurePerSecond);
        visit("canGetInTheCars", canGetInTheCars);
    }

protected:
    /// Puts the killer on the level's wanted list when it is a unit.
    static void ReportKiller(const InGameObjectIdProxy& killer);

private:
    void OnHealthChange(const HealthChangeEvent& change);
    void ForgetRevengeTarget(const InGameObjectIdProxy& target);
    void ClearRevengeTargets();
    using RevengeNode = std::unordered_set<InGameObjectIdProxy>::node_type;
    void KeepSpare(RevengeNode node);
    Engine::Routine MoodRoutine();

    float currentFear = 0;           // >= 0
    float addFearOnDeath = 0;        // fear per death heard
    float addFearOnDeathRange = 12;  // metres
    float fearPerSecond = 0;         // drift per second
    float currentPleasure = 0;       // >= 0
    float pleasurePerSecond = -1;    // drift per second
    bool canGetInTheCars = false;
    std::deque<InGameObjectIdProxy> killersMemory;  // oldest first, at most KILLERS_MEMORY_SIZE
    std::unordered_set<InGameObjectIdProxy> revengeTargets;
    /// Nodes of forgotten targets, reused for the next ones.
    std::vector<RevengeNode> spareRevengeNodes;

    Engine::Ref<IHealth> health;
    Engine::RoutineHandle moodRoutine;
};

}  // namespace MainProject::UnitPart
