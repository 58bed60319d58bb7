#pragma once

#include <memory>
#include <vector>

#include "citylife/citizens/UnitInteractionPoint.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/data/FieldRange.h"
#include "units/actions/UnitAction.h"

namespace MainProject {

class TimeLineInteraction;

/// A spot where a short cutscene plays with the unit in it (a citizen dancing, the player opening a
/// door). One cutscene at a time; with completion actions the spot rests `CooldownAfterUse` seconds after
/// each, without them it is free again as soon as its cutscene ends.
class UnitTimelineInteractionPoint : public UnitInteractionPoint {
public:
    static constexpr float MAX_COOLDOWN = 100000.0f;  ///< game seconds, far beyond a level
    static constexpr const char* RESTART_ERROR =
        "Start UnitTimelineInteractionPoint when not complete previous!";

    void OnDisable() override;

    bool CanInteract(const UnitPart::IUnit& unit) const override;
    /// Interrupts a cutscene still running here (with an error line), then plays it for the unit.
    std::shared_ptr<InteractionBase> StartInteraction(UnitPart::IUnit& unit) override;
    void StopCurrentInteraction() override;

    const char* Kind() const override { return "UnitTimelineInteractionPoint"; }
    bool IsBusy() const override;
    int Uses() const override { return uses; }
    /// Game time before which the spot refuses.
    float LockTime() const { return lockTime; }
    const std::shared_ptr<TimeLineInteraction>& CurrentInteraction() const { return currentInteraction; }
    Engine::PlayableDirector* Timeline() const { return timeline.Get(); }

    template <class V>
    void VisitFields(V& visit) {
        UnitInteractionPoint::VisitFields(visit);
        visit("timeline", timeline);
        visit("canbeInterupted", canbeInterupted);
        visit("onCompleteActions", onCompleteActions);
        visit("CooldownAfterUse", CooldownAfterUse, Engine::FieldRange::Between(0.0f, MAX_COOLDOWN));
    }

private:
    void OnInteractionComplete(const UnitPart::UnitIdProxy& unit);

    Engine::Ref<Engine::PlayableDirector> timeline;  // plays the cutscene
    bool canbeInterupted = false;
    std::vector<const UnitPart::UnitAction*> onCompleteActions;  // applied to the unit when it ends
    float CooldownAfterUse = 0.0f;                               // game seconds
    std::shared_ptr<TimeLineInteraction> currentInteraction;
    float lockTime = 0.0f;
    int uses = 0;
};

}  // namespace MainProject
