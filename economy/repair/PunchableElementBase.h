#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject {

/// A decoration of a build zone that gives a scale punch on each paid batch and settles when the zone
/// completes. Punches asked for while one waits to start merge into it.
class PunchableElementBase : public Engine::Component {
public:
    static constexpr float STOP_TIME = 0.3f;  ///< seconds: the scale's return to 1 when stopped

    /// Asks for a punch; nothing once stopped.
    virtual void DoPunch();
    /// Called when a pending punch has started its tweens, after the delay; does nothing here.
    virtual void OnCompletePunch() {}
    /// Stops every punch for the rest of the element's life and settles its scale at 1.
    virtual void StopPunch();

    bool IsFinished() const { return isFinished; }
    /// A punch waiting to start: 0 or 1.
    int PendingPunches() const { return punchCount; }
    /// A completed build zone switches the element off at load.
    bool DeactivateOnHide() const { return deactivateOnHide; }
    /// What is punched: the set target, else the element's own object.
    Engine::Transform& Target() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("punchTime", punchTime);
        visit("punchDelay", punchDelay);
        visit("target", target);
        visit("targetScale", targetScale);
        visit("inEase", inEase);
        visit("outEase", outEase);
        visit("DeactivateOnHide", deactivateOnHide);
    }

protected:
    float punchTime = 0.5f;   // seconds, each half of the punch
    float punchDelay = 0.3f;  // seconds of game time before a punch
    Engine::Ref<Engine::SceneObject> target;
    float targetScale = 1.1f;  // uniform scale at the top of the punch
    Engine::Ease inEase = Engine::DEFAULT_EASE;
    Engine::Ease outEase = Engine::DEFAULT_EASE;
    bool isFinished = false;
    int punchCount = 0;
    Engine::RoutineHandle punchRoutine;
    bool deactivateOnHide = true;

private:
    Engine::Routine PunchRoutine();
};

}  // namespace MainProject
