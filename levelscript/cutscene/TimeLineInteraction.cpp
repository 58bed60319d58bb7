/*
 * Runs a cutscene on behalf of a unit and watches for its end. The start binds the unit and plays
 * the director, then each update polls it. An update that finds it no longer playing, an
 * interruption and a release all lead to the same completion step, which they enter only while the
 * interaction is not completed, so the unit is unbound once.
 */
#include "levelscript/cutscene/TimeLineInteraction.h"

#include "levelscript/cutscene/TimelineBindings.h"
#include "platform/cutscene/PlayableDirector.h"

namespace MainProject {

TimeLineInteraction::TimeLineInteraction(UnitPart::IUnit* unit, Engine::PlayableDirector* director,
                                         bool canbeInterupted)
    : timelineDirector(director), unit(unit), canbeInterupted(canbeInterupted) {}

void TimeLineInteraction::Start() {
    InteractionBase::Start();
    Engine::PlayableDirector* director = timelineDirector.Get();
    TimelineExtensions::BindCharacter(director, unit.Get());
    // Without a director nothing plays, and the next update completes the interaction.
    if (director != nullptr) {
        director->Stop();
        director->Play();
    }
}

void TimeLineInteraction::Update() {
    const Engine::PlayableDirector* director = timelineDirector.Get();
    if ((director == nullptr || !director->IsPlaying()) && !IsCompleted()) {
        Complete();
    }
}

void TimeLineInteraction::Interrupt() {
    if (IsCompleted()) {
        return;
    }
    if (Engine::PlayableDirector* director = timelineDirector.Get();
        director != nullptr && director->IsPlaying()) {
        director->Stop();
    }
    Complete();
}

void TimeLineInteraction::Release() {
    if (!IsCompleted()) {
        Complete();
    }
}

void TimeLineInteraction::Complete() {
    // Set before the unbinding, so the interaction already counts as completed while the unit is
    // detached.
    SetIsCompleted(true);
    TimelineExtensions::UnbindCharacter(timelineDirector.Get(), unit.Get());
}

}  // namespace MainProject
