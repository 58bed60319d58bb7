#pragma once

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/interactions/RoutineInteractionBase.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::UnitPart {
class AnimationControllerBase;
class IUnit;
class IUnitMoveController;
}  // namespace MainProject::UnitPart

namespace MainProject {

/// A unit takes a seat: it glides onto the seat's anchor, sits there gaining pleasure for a while and
/// stands up where it stood before. An interrupt stands it up in the next frame, keeping the pleasure
/// gained so far.
class InteractionSitting : public RoutineInteractionBase {
public:
    /// Pleasure gained per second of sitting.
    static constexpr float PLEASURE_PER_SECOND = 5.0f;
    /// Pleasure gained on standing up, also after an interrupt.
    static constexpr float STAND_UP_PLEASURE = 25.0f;
    /// Game seconds of the glide onto the anchor.
    static constexpr float SIT_DOWN_DURATION = 0.3f;
    /// Longest single wait between two pleasure gains, game seconds.
    static constexpr float PLEASURE_STEP = 1.0f;

    /// `duration`: game seconds to sit (0 or less: sits down and stands up at once). The unit's
    /// animation driver and locomotion are looked up here, on the unit's own object.
    InteractionSitting(UnitPart::IUnit* unit, Engine::Transform* sitAnchor, float duration);

    bool CanBeInterrupted() const override { return true; }

    /// Game seconds still to sit; counts down one wait ahead.
    float Duration() const { return duration; }

protected:
    StepSequence Implementation() override;
    /// Stands up.
    StepSequence InterruptImplementation() override;

private:
    void SitDown();
    void StandUp();
    void AddPleasure(float value) const;

    Engine::Ref<UnitPart::IUnit> unit;
    Engine::Ref<Engine::SceneObject> sitAnchor;  // the anchor transform's object
    float duration = 0.0f;
    Engine::Ref<UnitPart::AnimationControllerBase> animationController;
    Engine::Ref<UnitPart::IUnitMoveController> moveController;
    Engine::Vector3 outOffset;  // where the unit stood, in the anchor's local space
};

}  // namespace MainProject
