#pragma once

#include "frame/units/IUnit.h"
#include "platform/core/Ref.h"
#include "platform/cutscene/PlayableDirector.h"
#include "units/interactions/InteractionBase.h"

namespace MainProject {

/// A cutscene played as an interaction of a unit: the unit is bound into the director's cutscene and
/// parented under it from the start until the cutscene stops, the interaction is interrupted or
/// released. Completes once.
class TimeLineInteraction : public InteractionBase {
public:
    TimeLineInteraction(UnitPart::IUnit* unit, Engine::PlayableDirector* director, bool canbeInterupted);

    bool CanBeInterruptedNow() const override { return canbeInterupted; }
    /// Registers with the level's interactions, binds the unit and plays the cutscene from its start.
    void Start() override;
    /// Completes once the cutscene no longer plays.
    void Update() override;
    /// Stops the cutscene and completes.
    void Interrupt() override;
    /// Completes without stopping the cutscene.
    void Release() override;

    Engine::PlayableDirector* Director() const { return timelineDirector.Get(); }
    UnitPart::IUnit* Unit() const { return unit.Get(); }

private:
    void Complete();

    Engine::Ref<Engine::PlayableDirector> timelineDirector;
    Engine::Ref<UnitPart::IUnit> unit;
    bool canbeInterupted = false;
};

}  // namespace MainProject
