#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace MainProject {

class NarrativeStage;

/// A trigger volume that completes a stage when the player's body (its car while it drives) enters it.
class NarrativeTriggerUserEntered : public Engine::Component {
public:
    enum class DetectionType { OnlySameStage = 0, AnyStage = 100 };

    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("delay", delay);
        visit("stageToComplete", stageToComplete);
        visit("detectionType", detectionType);
    }

private:
    Engine::Routine CompleteRoutine(float seconds);

    float delay = 0;  ///< game seconds from the entry to the completion; negative: at once
    Engine::Ref<NarrativeStage> stageToComplete;
    DetectionType detectionType = DetectionType::OnlySameStage;
    Engine::RoutineHandle completeRoutine;  // never cleared: one delayed completion per trigger
    bool completeRoutineStarted = false;
};

}  // namespace MainProject
