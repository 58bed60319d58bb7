#pragma once

#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"
#include "units/control/UserUnitController.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace MainProject {

class GPSController;
class InteractionGetInCarTrigger;

/// Teaches getting into a car: the arrow points at a car and the finger at its get-in button; once the
/// player sits in any car, or walks well away from the pointed one, the player is guided to a target.
/// The stage itself ends by other means (a trigger volume at the target).
class NarrativeStagePickCarTutorial : public NarrativeStageActionBase {
public:
    enum class CurrentState { LookingForCar = 0, GoingToTarget = 1 };

    template <class V>
    void VisitFields(V& visit) {
        visit("carTransform", carTransform);
        visit("targetTransform", targetTransform);
        visit("gpsController", gpsController);
        visit("currentState", currentState);
        visit("sqrDistanceToExit", sqrDistanceToExit);
    }

    CurrentState State() const { return currentState; }

    /// The distance check, only while the stage runs and still looking for the car.
    void Update() override;
    void OnDestroy() override;

protected:
    void OnStartStage() override;
    void OnEndStage() override;

private:
    void OnUserChange(const UserUnitController::Data& previous, const UserUnitController::Data& next);
    void OnButtonShowed(bool shown, Engine::Button* button);
    void EndLooking();
    void Unsubscribe();

    Engine::Ref<Engine::SceneObject> carTransform;  ///< a car with a get-in trigger below it
    Engine::Ref<Engine::SceneObject> targetTransform;
    Engine::Ref<GPSController> gpsController;  ///< none: the arrow points straight at the target
    CurrentState currentState = CurrentState::LookingForCar;
    float sqrDistanceToExit = 220;  ///< squared metres from the car at which looking for it ends
    Engine::Ref<UserUnitController> subscribedUser;
    Engine::Ref<InteractionGetInCarTrigger> subscribedTrigger;
    bool running = false;  // from the stage start until its end
};

}  // namespace MainProject
