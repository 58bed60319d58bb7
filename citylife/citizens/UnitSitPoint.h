#pragma once

#include <memory>

#include "citylife/citizens/UnitInteractionPoint.h"
#include "platform/data/FieldRange.h"

namespace MainProject {

class Breakable;
class InteractionSitting;

/// A seat (a bench): one unit at a time sits on `sitAnchor` for up to `maxSitDuration` seconds; after
/// it stood up the seat rests `CooldownAfterUse` seconds. A seat whose object breaks (its `Breakable`
/// or a joint) stands its sitter up and takes nobody again.
class UnitSitPoint : public UnitInteractionPoint {
public:
    static constexpr float MAX_DURATION = 100000.0f;  ///< game seconds, far beyond a level

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnJointBreak(float force) override;

    bool CanInteract(const UnitPart::IUnit& unit) const override;
    std::shared_ptr<InteractionBase> StartInteraction(UnitPart::IUnit& unit) override;
    void StopCurrentInteraction() override;

    /// The running or last sitting; null once stopped.
    const std::shared_ptr<InteractionSitting>& CurrentInteraction() const { return currentInteraction; }
    /// Game time before which the seat refuses.
    float LockTime() const { return lockTime; }
    /// False for good once the seat broke.
    bool AllowInteraction() const { return allowInteraction; }
    const char* Kind() const override { return "UnitSitPoint"; }
    /// A sitting is running.
    bool IsBusy() const override;
    int Uses() const override { return uses; }

    template <class V>
    void VisitFields(V& visit) {
        UnitInteractionPoint::VisitFields(visit);
        visit("sitAnchor", sitAnchor);
        visit("maxSitDuration", maxSitDuration, Engine::FieldRange::Between(0.0f, MAX_DURATION));
        visit("CooldownAfterUse", CooldownAfterUse, Engine::FieldRange::Between(0.0f, MAX_DURATION));
    }

    /// Breaks the seat: stands the sitter up and refuses everyone from now on.
    void Break();

private:
    /// Starts the cooldown once the sitting is seen completed (sittings raise no completion).
    void WatchCompletion();

    Engine::Ref<Engine::SceneObject> sitAnchor;  // where the unit sits; empty: this object
    float maxSitDuration = 999.0f;               // game seconds
    float CooldownAfterUse = 0.0f;               // game seconds
    float lockTime = 0.0f;
    bool allowInteraction = true;
    bool cooldownStarted = true;  // the current sitting's completion was seen
    int uses = 0;
    std::shared_ptr<InteractionSitting> currentInteraction;
    Engine::Ref<Breakable> breakable;
};

}  // namespace MainProject
