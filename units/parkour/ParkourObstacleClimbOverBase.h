#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/parkour/ClimbData.h"
#include "units/parkour/ClimbDirection.h"

namespace Engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::UnitPart {
class IUnit;
}

namespace MainProject {

class Breakable;

/// A low obstacle (a wall, a fence, a planter) that a moving unit vaults: on contact the kind decides
/// whether the unit climbs, and a climb interaction carries it over to the other side. While a unit
/// climbs, its shape and the obstacle's pass through each other.
class ParkourObstacleClimbOverBase : public Engine::Component {
public:
    /// (the climber): a climb began.
    Engine::Event<UnitPart::IUnit&> OnClimbStarted;
    /// (the climber's object): a climb ended, by landing or by the climber's death.
    Engine::Event<Engine::SceneObject&> OnClimbCompleted;

    void Awake() override;
    void OnJointBreak(float force) override;

    /// A shape entered or stays in contact: starts a climb when the target is a unit the kind accepts.
    void ProceedSceneObjectEnter(Engine::SceneObject& target);
    /// Climbs the unit over to the side it does not stand on, when the climb direction allows it.
    void ClimbOver(UnitPart::IUnit& unit);
    void StartClimbOver(UnitPart::IUnit& unit, Engine::Vector3 direction);
    /// The climb of `target` ended: the pair touches again and `OnClimbCompleted` is raised.
    virtual void FinishClimbOver(Engine::SceneObject& target);

    /// The transform whose forward axis is the crossing axis: `forwardTransform`, or this object's own.
    Engine::Transform& ForwardTransform() const;
    bool IsIgnored(const Engine::SceneObject& target) const;
    bool IsBreaked() const { return isBreaked; }
    const ClimbData& Climb() const { return climbData; }

    template <class V>
    void VisitFields(V& visit) {
        visit("forwardTransform", forwardTransform);
        visit("climbDirection", climbDirection);
        visit("ClimbData", climbData);
        visit("doClimb", doClimb);
    }

protected:
    /// The kind's test of a unit in contact.
    virtual void TryParkour(UnitPart::IUnit& unit) = 0;
    /// The level's contact object for a shape: the object of its body, else its own.
    static Engine::SceneObject& ContactObject(Engine::Collider& shape);
    void Ignore(Engine::SceneObject& target);
    void StopIgnoring(const Engine::SceneObject& target);

private:
    /// The obstacle's own shape and the unit's, for the per-pair pass-through.
    void SetClimberPassThrough(Engine::SceneObject& climber, bool passThrough) const;

    Engine::Ref<Engine::SceneObject> forwardTransform;  // empty: this object
    ClimbDirection climbDirection = ClimbDirection::BothDirections;
    std::vector<Engine::Ref<Engine::SceneObject>> ignoredObjects;  // climbers, non-units, the van's player
    ClimbData climbData;
    Engine::Ref<Breakable> breakable;  // on this object; may be missing
    bool isBreaked = false;            // a joint broke
    bool doClimb = true;               // climb animation (true) or parkour animation (false)
};

}  // namespace MainProject
