#pragma once

#include "frame/helpers/EditorNullableBool.h"
#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class Rigidbody;
}

namespace MainProject {

/// Brakes the player's car as its stage starts: the drive model hears the brake event and the body
/// loses a frame step's share of its speed every frame for half a second. The braking outlives the stage.
class NarrativeStageActionStopCar : public NarrativeStageActionBase {
public:
    /// Game seconds of the speed decay.
    static constexpr float BRAKE_TIME = 0.5f;

protected:
    void OnStartStage() override;

private:
    Engine::Routine BrakeRoutine(Engine::Ref<Engine::Rigidbody> body);
};

/// Options of the player's unit set as its stage starts: out of the car, and whether it may get in one.
class NarrativeStageActionUserUnitOptions : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("canGetInTheCars", canGetInTheCars);
        visit("getOutFromCar", getOutFromCar);
    }

protected:
    void OnStartStage() override;

private:
    Helpers::EditorNullableBool canGetInTheCars;
    bool getOutFromCar = false;
};

}  // namespace MainProject
