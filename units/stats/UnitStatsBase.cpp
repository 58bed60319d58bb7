/*
 * Keeps one unit's moods, its short memory of killers and the set of those who hurt it. World
 * death events raise fear and fill the memory, health changes fill the revenge set, and a routine
 * drifts both moods. OnEnable and OnDisable bracket the death listening and the drift, while the
 * health subscription lasts from Awake to OnDestroy. Mood changes made while running go through
 * the clamping setters. Each revenge target carries one subscription to its alive state, which is
 * dropped whenever the target leaves the set.
 */
#include "units/stats/UnitStatsBase.h"

#include <algorithm>
#include <limits>

#include "frame/context/InGameContext.h"
#include "frame/events/WorldEventBase.h"
#include "frame/events/WorldEventUnitDeath.h"
#include "frame/events/WorldEventsController.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "units/health/IHealth.h"
#include "units/wanted/WantedObjectsController.h"

namespace MainProject::UnitPart {
namespace {

// The upper bound also turns a sum that overflowed to infinity back into a finite mood.
float ClampMood(float value) {
    return std::clamp(value, 0.0f, std::numeric_limits<float>::max());
}

/// base + base * a draw from [-offset, offset], both ends included.
float Vary(float base, float offset) {
    // With base 50 and offset 0.1 the draw lies in [-0.1, 0.1], so the result lies between 45 and
    // 55. A base of 0 stays 0 whatever the offset.
    return base + base * Engine::Random::Range(-offset, offset);
}

WorldEventsController* Deaths() {
    return InGameContext::Current != nullptr ? InGameContext::Current->WorldEventsController.get() : nullptr;
}

}  // namespace

void UnitStatsBase::SetCurrentFear(float value) {
    currentFear = ClampMood(value);
}

void UnitStatsBase::SetCurrentPleasure(float value) {
    currentPleasure = ClampMood(value);
}

void UnitStatsBase::InitializeCustomPleasure(const PleasureCustomData& data) {
    if (!data.UseCustomPleasure) {
        return;
    }
    SetCurrentPleasure(Vary(data.BasePleasureValue, data.RandomPleasureOffset));
    pleasurePerSecond = data.PleasurePerSecond;
}

void UnitStatsBase::InitializeCustomFear(const FearCustomData& data) {
    if (!data.UseCustom) {
        return;
    }
    SetCurrentFear(Vary(data.BaseValue, data.RandomOffset));
    fearPerSecond = data.PerSecond;
    // Not clamped: a negative amount makes deaths calming, which data may want.
    addFearOnDeath = Vary(data.AddOnDeath, data.AddOnDeathRandomOffset);
}

// Revenge targets are not touched here, since OnDisable already empties them along with their
// subscriptions.
void UnitStatsBase::ResetInObjectsPool() {
    currentFear = 0;
    currentPleasure = 0;
    killersMemory.clear();
}

void UnitStatsBase::ReceiveWorldEvent(const WorldEventBase& event) {
    if (event.WorldEventType != WorldEventType::UnitDead) {
        return;
    }
    // Fear rises before the killer is looked at, so a death with no known killer still frightens.
    SetCurrentFear(currentFear + addFearOnDeath);
    const auto* death = dynamic_cast<const WorldEventUnitDeath*>(&event);
    if (death == nullptr || death->Killer.IsNull()) {
        return;
    }
    // Dropping the oldest entry before adding keeps the size at the limit: with A, B, C, D stored,
    // a kill by E leaves B, C, D, E.
    if (killersMemory.size() >= static_cast<size_t>(KILLERS_MEMORY_SIZE)) {
        killersMemory.pop_front();
    }
    killersMemory.push_back(death->Killer);
}

Engine::Transform& UnitStatsBase::transform() const {
    return GetTransform();
}

void UnitStatsBase::Awake() {
    health = Engine::Ref<IHealth>(GetObject().GetComponent<IHealth>());
    if (IHealth* own = health.Get()) {
        own->OnChange().Subscribe(this, &UnitStatsBase::OnHealthChange);
    }
}

void UnitStatsBase::OnDestroy() {
    if (IHealth* own = health.Get()) {
        own->OnChange().UnsubscribeAll(this);
    }
    ClearRevengeTargets();
}

void UnitStatsBase::OnEnable() {
    if (WorldEventsController* deaths = Deaths()) {
        deaths->AddReceiver(this, WorldEventType::UnitDead, addFearOnDeathRange);
    }
    // Stopping the previous handle first ensures that two drift loops never run together and
    // double the rates.
    StopRoutine(moodRoutine);
    moodRoutine = StartRoutine(MoodRoutine());
}

void UnitStatsBase::OnDisable() {
    if (WorldEventsController* deaths = Deaths()) {
        deaths->RemoveReceiver(this, WorldEventType::UnitDead);
    }
    // A disable alone leaves routines running; the drift is meant to stop with the unit.
    StopRoutine(moodRoutine);
    ClearRevengeTargets();
}

Engine::Routine UnitStatsBase::MoodRoutine() {
    while (true) {
        // The wait comes first, so a freshly enabled unit keeps its starting moods for a second.
        // One step per second lets the rate be added whole: pleasure 2.5 at rate -1 goes 1.5, 0.5,
        // then 0 and stays there.
        co_await Engine::WaitSeconds{1.0f};
        if (pleasurePerSecond != 0.0f) {
            SetCurrentPleasure(currentPleasure + pleasurePerSecond);
        }
        if (fearPerSecond != 0.0f) {
            SetCurrentFear(currentFear + fearPerSecond);
        }
    }
}

// A killer that is not a unit, or a call made without a level, is ignored.
void UnitStatsBase::ReportKiller(const InGameObjectIdProxy& killer) {
    InGameContext* context = InGameContext::Current.get();
    WantedObjectsController* wanted = context != nullptr ? context->WantedObjectsController : nullptr;
    const IUnit* unit = ISceneObjectExtensions::GetComponent<IUnit>(killer);
    if (wanted != nullptr && unit != nullptr) {
        wanted->RegisterWanted(unit->CurrentUnitProxy());
    }
}

void UnitStatsBase::OnHealthChange(const HealthChangeEvent& change) {
    const InGameObjectIdProxy& origin = change.ChangeOrigin;
    // A hit that kills can reach us after the unit already went back to the pool; a disabled unit
    // keeps no targets. An origin already gone would never be heard dying, so it is not kept either.
    if (change.Type != HealthChangeEventType::Damage || !IsActiveAndEnabled() || !origin.HasValue() ||
        revengeTargets.contains(origin)) {
        // A repeated hit by the same origin also ends here, which keeps it to one subscription per
        // target.
        return;
    }
    if (spareRevengeNodes.empty()) {
        revengeTargets.insert(origin);
    } else {
        // A node kept from a target forgotten earlier: a fight that goes on allocates none.
        auto node = std::move(spareRevengeNodes.back());
        spareRevengeNodes.pop_back();
        node.value() = origin;
        revengeTargets.insert(std::move(node));
    }
    // The callback goes through a reference it can test, so it does nothing once these stats are
    // gone.
    const Engine::Ref<UnitStatsBase> self(this);
    origin.OnChangeAlive().Subscribe(this, [self](const InGameObjectIdProxy& target, bool alive) {
        if (UnitStatsBase* stats = self.Get(); stats != nullptr && !alive) {
            stats->ForgetRevengeTarget(target);
        }
    });
}

void UnitStatsBase::ForgetRevengeTarget(const InGameObjectIdProxy& target) {
    target.OnChangeAlive().UnsubscribeAll(this);
    // Extracting takes the node out whole instead of freeing it, and gives an empty one when the
    // target is not in the set.
    if (auto node = revengeTargets.extract(target)) {
        KeepSpare(std::move(node));
    }
}

void UnitStatsBase::ClearRevengeTargets() {
    // Unsubscribing must come before the loop below, because KeepSpare overwrites the handle
    // through which the subscription is reached.
    for (const InGameObjectIdProxy& target : revengeTargets) {
        target.OnChangeAlive().UnsubscribeAll(this);
    }
    while (!revengeTargets.empty()) {
        KeepSpare(revengeTargets.extract(revengeTargets.begin()));
    }
}

void UnitStatsBase::KeepSpare(RevengeNode node) {
    // An empty handle, so the spare keeps no object's relay alive.
    node.value() = InGameObjectIdProxy();
    spareRevengeNodes.push_back(std::move(node));
}

}  // namespace MainProject::UnitPart
